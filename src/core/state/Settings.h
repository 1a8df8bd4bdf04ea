#pragma once
#include <filesystem>
#include <string>

namespace tarvin {

struct LoggerState;

// Reads the settings record and the text settings file beside it (see
// SettingsTextFile.h). A missing or unreadable record gives the defaults with
// DefaultDataFolder(); no message. A stored data folder that was the default
// of an earlier version (StandardFolders::former) reads as today's default:
// those versions stored their default like a chosen folder.
void LoadSettings(LoggerState& state, const std::filesystem::path& file);
// The same with an explicit default data folder and nothing read as former
// (used by tests).
void LoadSettings(LoggerState& state, const std::filesystem::path& file,
                  const std::string& defaultDataFolder);

// Writes the record and the text settings file, each through a temporary file
// in the same folder renamed over the target, so a failed save leaves the old
// file whole. Creates the folder when missing. False when anything failed.
// The data folder is stored only when it is not the default one
// (DefaultDataFolder(), or the one given), so the record follows the user's
// folders wherever it is copied.
bool SaveSettings(const LoggerState& state, const std::filesystem::path& file);
bool SaveSettings(const LoggerState& state, const std::filesystem::path& file,
                  const std::string& defaultDataFolder);

}  // namespace tarvin
