#pragma once
#include <filesystem>
#include <string>

namespace tarvin {

struct LoggerState;

// Reads the settings record and the text settings file beside it (see
// SettingsTextFile.h). A missing or unreadable record gives the defaults with
// DefaultDataFolder(); no message.
void LoadSettings(LoggerState& state, const std::filesystem::path& file);
// The same with an explicit default data folder (used by tests).
void LoadSettings(LoggerState& state, const std::filesystem::path& file,
                  const std::string& defaultDataFolder);

// Writes the record and the text settings file, each through a temporary file
// in the same folder renamed over the target, so a failed save leaves the old
// file whole. Creates the folder when missing. False when anything failed.
bool SaveSettings(const LoggerState& state, const std::filesystem::path& file);

}  // namespace tarvin
