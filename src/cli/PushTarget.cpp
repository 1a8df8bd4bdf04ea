/*
 * Picks the fleet server's connection string, with the argument taking precedence over the
 * settings file.
 */
#include "cli/PushTarget.h"

#include <filesystem>
#include <optional>

#include "cli/CliContext.h"
#include "core/state/SettingsExtra.h"
#include "core/state/SettingsTextFile.h"

namespace tarvin::cli {

Result<std::string> PushTarget(const CommonOptions& common, const std::string& named, const std::string& where) {
  if (!named.empty()) return named;
  const std::filesystem::path textFile = SettingsTextPath(SettingsPath(common));
  SettingsTextFile file;
  std::optional<std::string> stored;
  // A missing file, a failed load, an absent key and an empty value all lead to the same failure,
  // which names the file to edit.
  if (std::filesystem::exists(textFile) && file.Load(textFile)) stored = file.Get(PushToKey);
  if (!stored || stored->empty()) {
    return Failure{"Name the fleet server with " + where + ", or as " +
                   std::string(PushToKey) + " in " + textFile.string() + "."};
  }
  return *stored;
}

}  // namespace tarvin::cli
