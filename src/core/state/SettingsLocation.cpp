/*
 * Works out where settings and data live, and creates the record folder. CurrentStandardFolders
 * collects the facts of this process (program path, environment, a tarvin.ini beside the program)
 * and passes them to ChooseStandardFolders, which decides from its arguments alone without
 * touching the disk. Nothing is cached: each request for a default path looks at the process and
 * the environment again.
 */
#include "core/state/SettingsLocation.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr const char* SettingsRecordName = "tarvin.ini";
constexpr const char* RecordFolderName = "Logfiles";

// An empty folder stays empty (the working folder), never "/".
std::string WithClosingSeparator(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder.push_back('/');
  return folder;
}

// $VARIABLE/tarvin, else $HOME/<underHome>/tarvin. Relative values are to be
// ignored, as the base directory rules say.
std::filesystem::path UserFolder(const char* variable, const char* underHome) {
  const char* base = std::getenv(variable);
  // A relative or empty value falls through to HOME: with XDG_CONFIG_HOME "conf" and HOME
  // "/home/u" the settings folder is /home/u/.config/tarvin.
  if (base && base[0] == '/') return std::filesystem::path(base) / "tarvin";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / underHome / "tarvin";
  return {};
}

}  // namespace

bool IsWritableFolder(const std::filesystem::path& folder) {
  // Making or replacing an entry in a folder takes both write and search permission. access()
  // judges by the real user id, and an error of any kind counts as not writable.
  return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool IsWritableOrCreatable(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::path existing = std::filesystem::absolute(folder, ec);
  if (ec) return false;
  // Climbs to the nearest existing ancestor: for /srv/a/b with only /srv present it stops at /srv.
  // The root has no relative part and is its own parent, so without the check inside the loop
  // would not end there.
  while (!std::filesystem::exists(existing, ec)) {
    if (!existing.has_relative_path()) return false;
    existing = existing.parent_path();
  }
  // The nearest existing entry may be a plain file, and no folder can be made below that.
  return std::filesystem::is_directory(existing, ec) && IsWritableFolder(existing);
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path();
}

std::filesystem::path UserSettingsFolder() { return UserFolder("XDG_CONFIG_HOME", ".config"); }

std::filesystem::path UserDataFolder() { return UserFolder("XDG_DATA_HOME", ".local/share"); }

StandardFolders ChooseStandardFolders(const std::filesystem::path& programFolder, bool portableRecordThere,
                                      const std::filesystem::path& userSettings,
                                      const std::filesystem::path& userData) {
  if (portableRecordThere && !programFolder.empty()) {
    // The empty last member leaves `former` empty, so a portable setup names no older data
    // folders.
    return {programFolder, FolderText(programFolder), true, {}};
  }
  StandardFolders folders;
  // Settings are settled before data, because data falls back to them. With an unknown home both
  // become the program folder.
  folders.settings = userSettings.empty() ? programFolder : userSettings;
  folders.data = FolderText(userData.empty() ? folders.settings : userData);
  // Compared as text with the closing '/', so the current data folder is left out. With no user
  // data folder, data equals settings and that folder is skipped here.
  for (const std::filesystem::path& former : {userSettings, programFolder}) {
    const std::string text = FolderText(former);
    if (!text.empty() && text != folders.data) folders.former.push_back(text);
  }
  return folders;
}

StandardFolders CurrentStandardFolders() {
  const std::filesystem::path program = ProgramFolder();
  std::error_code error;
  // Without the check for an empty program folder, the test would look for tarvin.ini in the
  // working folder. The error_code overload answers false on failure instead of throwing.
  const bool portable = !program.empty() && std::filesystem::is_regular_file(program / SettingsRecordName, error);
  return ChooseStandardFolders(program, portable, UserSettingsFolder(), UserDataFolder());
}

std::filesystem::path DefaultSettingsPath() { return CurrentStandardFolders().settings / SettingsRecordName; }

std::string DefaultDataFolder() { return CurrentStandardFolders().data; }

std::filesystem::path SettingsFolderOf(const std::filesystem::path& settingsFile) {
  // A bare "tarvin.ini" has no parent path; "." names the working folder explicitly.
  return settingsFile.has_parent_path() ? settingsFile.parent_path() : std::filesystem::path(".");
}

std::string FolderText(const std::filesystem::path& folder) { return WithClosingSeparator(folder.string()); }

std::filesystem::path RecordFolder(const std::string& dataFolder) {
  // An empty data folder gives the relative path "Logfiles", below the working folder.
  return std::filesystem::path(WithClosingSeparator(dataFolder) + RecordFolderName);
}

std::filesystem::path RecordFolder(const LoggerState& state) { return RecordFolder(state.DataFolder); }

bool EnsureRecordFolder(const LoggerState& state, std::error_code* error) {
  const std::filesystem::path folder = RecordFolder(state);
  std::error_code failure;
  // Looking up a missing folder may leave an error in `failure`; create_directories clears it on
  // success, so the test below sees only the outcome of the creation.
  if (!std::filesystem::is_directory(folder, failure)) std::filesystem::create_directories(folder, failure);
  if (!failure && !std::filesystem::is_directory(folder, failure)) {
    failure = std::make_error_code(std::errc::not_a_directory);
  }
  // Written on success too, which clears an old code in the caller's variable.
  if (error != nullptr) *error = failure;
  return !failure;
}

}  // namespace tarvin
