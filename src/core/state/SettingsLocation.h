#pragma once
#include <filesystem>
#include <string>
#include <system_error>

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

// Creates the record folder, with any missing parent folders, when it does
// not exist. True when the folder exists; otherwise `error` says why not.
bool EnsureRecordFolder(const LoggerState& state, std::error_code* error = nullptr);

}  // namespace tarvin
