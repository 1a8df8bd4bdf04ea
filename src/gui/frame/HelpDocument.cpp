/*
 * Finds the help document to open by testing candidate paths in order of preference and taking the
 * first that is a regular file.
 */
#include "gui/frame/HelpDocument.h"

#include <system_error>

namespace tarvin::gui {

std::filesystem::path ChooseHelpDocument(const std::string& dataFolder,
                                         const std::vector<std::filesystem::path>& manuals) {
  std::error_code ec;
  // Joined as plain text, so the folder must end in a separator: "/data/" gives
  // "/data/tarvin_en.chm". With ec passed, a path that cannot be examined counts as absent instead
  // of throwing.
  const std::filesystem::path loggerHelp = std::filesystem::path(dataFolder + "tarvin_en.chm");
  if (std::filesystem::is_regular_file(loggerHelp, ec)) return loggerHelp;
  for (const std::filesystem::path& manual : manuals) {
    if (std::filesystem::is_regular_file(manual, ec)) return manual;
  }
  return {};
}

std::filesystem::path InstalledManual() { return std::filesystem::path(TARVIN_INSTALLED_MANUAL) / "index.html"; }

std::vector<std::filesystem::path> ManualLocations(const std::filesystem::path& programFolder) {
  return {programFolder / "../share/doc/tarvin/manual/index.html",
          InstalledManual(),
          std::filesystem::path(TARVIN_SOURCE_MANUAL) / "index.html"};
}

}  // namespace tarvin::gui
