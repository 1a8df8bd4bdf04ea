/*
 * Composes the closing help text from the settings file and data folder in use, shortening each
 * path under the home folder to start with a tilde.
 */
#include "core/state/FoldersHelp.h"

#include <cstdlib>
#include <string_view>

#include "core/state/SettingsLocation.h"

namespace tarvin {
namespace {

std::string UnderHomeAsTilde(const std::string& path) {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') return path;
  std::string_view base(home);
  while (base.size() > 1 && base.back() == '/') base.remove_suffix(1);
  // With a home of "/" every absolute path would match, so nothing is shortened then.
  if (base == "/" || path.compare(0, base.size(), base) != 0) return path;
  if (path.size() == base.size()) return "~";
  // The match must end at a folder boundary: with HOME at /home/u, /home/u/data gives ~/data,
  // while /home/u2/data stays as it is.
  if (path[base.size()] != '/') return path;
  return "~" + path.substr(base.size());
}

}  // namespace

std::string FoldersHelp(const std::filesystem::path& settingsFile, const std::string& dataFolder) {
  return "Folders in use:\n"
         "  settings: " + UnderHomeAsTilde(settingsFile.string()) + "\n"
         "  data:     " + UnderHomeAsTilde(dataFolder) + " (record files in " +
         UnderHomeAsTilde(RecordFolder(dataFolder).string()) + ")\n"
         "Settings live in $XDG_CONFIG_HOME/tarvin/ (default ~/.config/tarvin/), data in\n"
         "$XDG_DATA_HOME/tarvin/ (default ~/.local/share/tarvin/); both are the program's own folder\n"
         "when a tarvin.ini stands there (portable use). --settings names another settings file; a\n"
         "data folder chosen in the settings wins over the default.";
}

}  // namespace tarvin
