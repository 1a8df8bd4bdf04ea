/*
 * Gives commands their shared start and their ways to report trouble. MakeCliState loads the
 * settings into a LoggerState, sets the seal key folder from the settings file's place and then
 * lets the command line's data folder win over the stored one. Errors that end a command leave
 * through Fail, which also sets the exit status, while the archive and audit helpers write a line
 * and let the command go on.
 */
#include "cli/CliContext.h"

#include <iostream>

#include "cli/JournalStream.h"
#include "core/archive/AuditRecorder.h"
#include "core/crypto/SealingKey.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordFolderMove.h"
#include "core/state/LoggerState.h"
#include "core/state/Settings.h"
#include "core/state/SettingsLocation.h"
#include "core/base/ControlBytes.h"
#include "core/base/Cp936.h"

namespace tarvin::cli {

std::filesystem::path SettingsPath(const CommonOptions& common) {
  return common.settingsFile.empty() ? DefaultSettingsPath() : std::filesystem::path(common.settingsFile);
}

std::unique_ptr<LoggerState> MakeCliState(const CommonOptions& common) {
  auto state = std::make_unique<LoggerState>();
  const std::filesystem::path settingsFile = SettingsPath(common);
  LoadSettings(*state, settingsFile);
  // Follows the settings file, not the data folder, so --data-folder leaves the key folder as it
  // is.
  SetSealKeyFolder(SettingsFolderOf(settingsFile));
  if (!common.dataFolder.empty()) {
    state->DataFolder = common.dataFolder;
    // back() needs a non-empty string, which the check above ensures. "/srv/rec" becomes
    // "/srv/rec/", while "/srv/rec/" stays as it is.
    if (state->DataFolder.back() != '/') state->DataFolder += '/';
  }
  return state;
}

void MoveFormerRecords(const CommonOptions& common, const LoggerState& state) {
  if (!common.dataFolder.empty()) return;
  // The qualifier picks the core function of the same name instead of this one.
  const std::optional<RecordFolderMove> moved = tarvin::MoveFormerRecords(state.DataFolder, CurrentStandardFolders());
  if (moved) std::cerr << DescribeRecordFolderMove(*moved) << '\n';
}

std::optional<RecordLayout> LoadRecordFile(LoggerState& state, const std::string& file) {
  state.OpenFilePath = file;
  const Result<LoadedRecord> result = RecordFileReader(state, false);
  if (!result) {
    Fail(result.error());
    return std::nullopt;
  }
  // A note is no failure: it is printed and the layout is still returned.
  if (!result->note.empty()) std::cerr << result->note << '\n';
  return result->layout;
}

std::string Printable(std::string_view stored) { return EscapeControls(ShownText(stored)); }

void CatalogueSaved(const std::string& dataFolder, const std::filesystem::path& file, RecordSource source,
                    bool complete) {
  const Result<CataloguedDownload> catalogued = CatalogueSavedRecord(dataFolder, file, source, complete);
  if (!catalogued) std::cerr << catalogued.error() << '\n';
}

void KeepInAuditTrail(const CommonOptions& common, const std::string& dataFolder, const AuditEvent& event) {
  const Result<AuditEntry> entry = RecordAuditEvent(dataFolder, event, common.reason);
  if (!entry) std::cerr << entry.error() << '\n';
}

void Fail(std::string_view message, int status) {
  // "\r\n\r\nNo reply" prints from "No reply". A message of nothing but line breaks and spaces
  // gives npos, on which substr would throw, so only the prefix is printed.
  const std::size_t start = message.find_first_not_of("\r\n ");
  std::cerr << PriorityPrefix(Priority::Error) << (start == std::string_view::npos ? std::string_view{} : message.substr(start)) << '\n';
  SetExitStatus(status);
}

}  // namespace tarvin::cli
