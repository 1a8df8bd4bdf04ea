/*
 * Decides where settings and recorded data live on disk. The program's own folder is tested for
 * write access and weighed against the user's configuration folder, and the record path and
 * default data folder are both built from that one choice. The record folder instead follows the
 * DataFolder held in the state, and is created on request.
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

}  // namespace

bool IsWritableFolder(const std::filesystem::path& folder) {
  // Creating or replacing an entry in a folder takes search permission (X_OK) as well as write
  // permission.
  return !folder.empty() && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool IsWritableOrCreatable(const std::filesystem::path& folder) {
  std::error_code ec;
  // Made absolute first, because the parent of a relative name such as "data" is an empty path and
  // the climb below would find nothing.
  std::filesystem::path existing = std::filesystem::absolute(folder, ec);
  if (ec) return false;
  while (!std::filesystem::exists(existing, ec)) {
    // The root is its own parent, so without this stop the loop could run for ever.
    if (!existing.has_relative_path()) return false;
    existing = existing.parent_path();
  }
  // The nearest existing ancestor may be a plain file, and no folder can be created under that.
  return std::filesystem::is_directory(existing, ec) && IsWritableFolder(existing);
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path();
}

std::filesystem::path UserSettingsFolder() {
  // Relative values are to be ignored, as the base directory rules say.
  const char* configHome = std::getenv("XDG_CONFIG_HOME");
  if (configHome && configHome[0] == '/') return std::filesystem::path(configHome) / "tarvin";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::filesystem::path(home) / ".config" / "tarvin";
  return {};
}

std::filesystem::path ChooseSettingsFolder(const std::filesystem::path& programFolder, bool programFolderWritable,
                                           const std::filesystem::path& userFolder) {
  // With no user folder the program folder is returned even when it is not writable, and it may
  // itself be empty; paths built from it are then relative to the working folder.
  if ((programFolderWritable && !programFolder.empty()) || userFolder.empty()) return programFolder;
  return userFolder;
}

std::filesystem::path SettingsFolder() {
  const std::filesystem::path program = ProgramFolder();
  return ChooseSettingsFolder(program, IsWritableFolder(program), UserSettingsFolder());
}

std::filesystem::path DefaultSettingsPath() { return SettingsFolder() / SettingsRecordName; }

std::string DefaultDataFolder() { return WithClosingSeparator(SettingsFolder().string()); }

std::filesystem::path RecordFolder(const LoggerState& state) {
  return std::filesystem::path(WithClosingSeparator(state.DataFolder) + RecordFolderName);
}

bool EnsureRecordFolder(const LoggerState& state, std::error_code* error) {
  const std::filesystem::path folder = RecordFolder(state);
  std::error_code failure;
  if (!std::filesystem::is_directory(folder, failure)) std::filesystem::create_directories(folder, failure);
  if (!failure && !std::filesystem::is_directory(folder, failure)) {
    // Reached when creation reported no error but the path is still not a directory, so true is
    // returned only for a real folder.
    failure = std::make_error_code(std::errc::not_a_directory);
  }
  // Written on success too, which clears an error left from an earlier call.
  if (error != nullptr) *error = failure;
  return !failure;
}

}  // namespace tarvin
