#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/Commands.h"
#include "core/records/RecordLayout.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::cli {

// The state a file command works on: the settings record read from --settings
// (or the usual location), with --data-folder in place of its data folder.
std::unique_ptr<LoggerState> MakeCliState(const CommonOptions& common);

// Loads a record file as the file list does and returns its layout; on
// failure reports and returns nothing.
std::optional<RecordLayout> LoadRecordFile(LoggerState& state, const std::string& file);

// A stored text (code page 936, up to its first zero byte) as a terminal
// shows it: UTF-8 with its control characters escaped, so bytes from a logger
// or a file cannot steer the terminal.
std::string Printable(std::string_view stored);

// Prints the program's message on standard error (without the dialog's leading
// line breaks) and sets the exit status.
void Fail(std::string_view message, int status = 1);

}  // namespace tarvin::cli
