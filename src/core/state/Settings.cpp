#include "core/state/Settings.h"

#include <fstream>
#include <system_error>

#include "core/base/FileBytes.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsExtra.h"
#include "core/state/SettingsLocation.h"
#include "core/state/SettingsRecord.h"
#include "core/state/SettingsTextFile.h"

namespace tarvin {

void LoadSettings(LoggerState& state, const std::filesystem::path& file) {
  const StandardFolders folders = CurrentStandardFolders();
  LoadSettings(state, file, folders.data);
  const std::filesystem::path stored = std::filesystem::path(state.DataFolder).lexically_normal();
  for (const std::string& former : folders.former) {
    if (std::filesystem::path(former).lexically_normal() == stored) state.DataFolder = folders.data;
  }
}

void LoadSettings(LoggerState& state, const std::filesystem::path& file, const std::string& defaultDataFolder) {
  state.SettingsFileName = file.filename().string();
  std::error_code error;
  std::ifstream in;
  // A folder or device of that name is as unreadable as a missing file.
  if (std::filesystem::is_regular_file(file, error)) in.open(file, std::ios::binary);
  if (in.is_open()) {
    // Only the first 1,024 bytes count; whatever follows is ignored.
    SettingsRecord bytes{};
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    DecodeSettingsRecord(state, std::span(bytes.data(), got), defaultDataFolder);
  } else {
    ApplySettingsDefaults(state, defaultDataFolder);
  }

  SettingsTextFile text;
  text.Load(SettingsTextPath(file));
  ApplySettingsText(state, text);
}

bool SaveSettings(const LoggerState& state, const std::filesystem::path& file) {
  return SaveSettings(state, file, DefaultDataFolder());
}

bool SaveSettings(const LoggerState& state, const std::filesystem::path& file, const std::string& defaultDataFolder) {
  const std::optional<SettingsRecord> record = EncodeSettingsRecord(state, defaultDataFolder);
  if (!record) return false;
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) return false;
  const std::string_view bytes(reinterpret_cast<const char*>(record->data()), record->size());
  if (!WriteFileReplacing(file, bytes)) return false;

  // Read the text file again so lines another copy of the program or the
  // user added are kept; one that is there but cannot be read is left alone.
  const std::filesystem::path textPath = SettingsTextPath(file);
  SettingsTextFile text;
  if (!text.Load(textPath) && std::filesystem::exists(textPath, error)) return false;
  StoreSettingsText(state, text);
  return text.Save(textPath);
}

}  // namespace tarvin
