#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "core/archive/Archive.h"
#include "core/base/AuditEvent.h"
#include "core/records/RecordLayout.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::cli {

// The settings record: --settings, or the usual location.
std::filesystem::path SettingsPath(const CommonOptions& common);

// The state a file command works on: the settings record read from
// SettingsPath, with --data-folder in place of its data folder.
std::unique_ptr<LoggerState> MakeCliState(const CommonOptions& common);

// For a command that saves into the record folder, before it reads or saves
// anything there: record files an earlier version left in its default folders
// move to the default record folder once, and standard error says so. Nothing
// when --data-folder names the folder (the service's own).
void MoveFormerRecords(const CommonOptions& common, const LoggerState& state);

// Loads a record file as the file list does and returns its layout; on
// failure reports and returns nothing.
std::optional<RecordLayout> LoadRecordFile(LoggerState& state, const std::string& file);

// A stored text (code page 936, up to its first zero byte) as a terminal
// shows it: UTF-8 with its control characters escaped, so bytes from a logger
// or a file cannot steer the terminal.
std::string Printable(std::string_view stored);

// Catalogues a record file just saved in the archive of `dataFolder`. A
// failure is said on standard error; the file stays, and the exit status too.
void CatalogueSaved(const std::string& dataFolder, const std::filesystem::path& file, RecordSource source,
                    bool complete = true);

// Writes `event` into the audit trail of `dataFolder` with --reason; a
// failure is said on standard error and the exit status stays.
void KeepInAuditTrail(const CommonOptions& common, const std::string& dataFolder, const AuditEvent& event);

// Prints the program's message on standard error (without the dialog's leading
// line breaks) and sets the exit status.
void Fail(std::string_view message, int status = 1);

}  // namespace tarvin::cli
