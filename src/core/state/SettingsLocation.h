#pragma once
#include <filesystem>
#include <string>

namespace tarvin {

struct LoggerState;

// The process may create and replace files in the folder.
bool IsWritableFolder(const std::filesystem::path& folder);

// The folder is writable, or missing with a writable nearest existing parent,
// so that saving can create it.
bool IsWritableOrCreatable(const std::filesystem::path& folder);

// The folder of the running program (from /proc/self/exe), empty if unknown.
std::filesystem::path ProgramFolder();

// The user's configuration folder for Tarvin: $XDG_CONFIG_HOME/tarvin, else
// $HOME/.config/tarvin.
std::filesystem::path UserSettingsFolder();

// Where tarvin.ini and the default data folder live: beside the program when
// that folder is writable, otherwise the user's configuration folder.
std::filesystem::path ChooseSettingsFolder(const std::filesystem::path& programFolder,
                                           bool programFolderWritable,
                                           const std::filesystem::path& userFolder);
std::filesystem::path SettingsFolder();

// SettingsFolder() / "tarvin.ini".
std::filesystem::path DefaultSettingsPath();

// SettingsFolder() as text ending with '/'.
std::string DefaultDataFolder();

// DataFolder + "Logfiles".
std::filesystem::path RecordFolder(const LoggerState& state);

// Creates the record folder when missing: one level only, so a chosen data
// folder that has gone away is not silently recreated; the default data
// folder (ours) is created with its parents. True when the folder exists.
bool EnsureRecordFolder(const LoggerState& state);

}  // namespace tarvin
