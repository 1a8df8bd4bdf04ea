#pragma once
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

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
// $HOME/.config/tarvin; empty when neither is an absolute path.
std::filesystem::path UserSettingsFolder();

// The user's data folder for Tarvin: $XDG_DATA_HOME/tarvin, else
// $HOME/.local/share/tarvin; empty when neither is an absolute path.
std::filesystem::path UserDataFolder();

// Where Tarvin keeps its files when nothing else is asked for.
struct StandardFolders {
  std::filesystem::path settings;  // holds tarvin.ini and tarvin.conf
  std::string data;                // the default data folder, ending with '/'
  bool portable = false;           // both are the program's own folder
  // Default data folders of earlier versions (ending with '/'), where record
  // files may still wait to be moved; never the current default.
  std::vector<std::string> former;
};

// Portable when a tarvin.ini already stands beside the program (someone put
// it there to keep everything with the program): settings and data there.
// Otherwise the user's configuration and data folders, falling back to the
// program folder when the home is unknown. Earlier versions kept both in the
// configuration folder, or beside the program when it was writable.
StandardFolders ChooseStandardFolders(const std::filesystem::path& programFolder, bool portableRecordThere,
                                      const std::filesystem::path& userSettings,
                                      const std::filesystem::path& userData);
// The same for this process and its environment.
StandardFolders CurrentStandardFolders();

// CurrentStandardFolders().settings / "tarvin.ini".
std::filesystem::path DefaultSettingsPath();

// The folder holding a settings record: where this installation's key lives
// too (so a service given a state folder keeps its key there).
std::filesystem::path SettingsFolderOf(const std::filesystem::path& settingsFile);

// CurrentStandardFolders().data.
std::string DefaultDataFolder();

// The folder as text ending with '/'; an empty one stays empty.
std::string FolderText(const std::filesystem::path& folder);

// DataFolder + "Logfiles".
std::filesystem::path RecordFolder(const LoggerState& state);
std::filesystem::path RecordFolder(const std::string& dataFolder);

// Creates the record folder, with any missing parent folders, when it does
// not exist. True when the folder exists; otherwise `error` says why not.
bool EnsureRecordFolder(const LoggerState& state, std::error_code* error = nullptr);

}  // namespace tarvin
