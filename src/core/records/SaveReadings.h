#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "core/base/FileBytes.h"
#include "core/base/Result.h"
#include "core/records/RecordFileWriter.h"

namespace tarvin {

struct LoggerState;

// Receives "Save the logs to <name>..." just before the file is written.
using SaveProgress = std::function<void(const std::string&)>;

// Saves the readings in view as <serial>_<date>_<hhmm>.trvd in the Logfiles
// folder (created with any missing parents), replacing a file of that name
// unless `existing` says to keep it. On success OpenFileTitle and
// OpenFilePath name the file and the set counts as complete. The front end
// then refreshes the file list. Gives the file's path; a failure gives the
// text for the message dialog, ending with the reason the system gave, and
// changes nothing in LoggerState.
// `provenance` says what the trailer tells of the readings (RecordFileWriter.h).
Result<std::filesystem::path> SaveReadings(LoggerState& state, const SaveProgress& progress = {},
                                           ExistingFile existing = ExistingFile::Replace,
                                           const Provenance& provenance = {});

// Saves the readings in view as a new record that never replaces another:
// under the standard name, or when a file holds that name already, under the
// first free numbered one (NumberedRecordName: "..._0829-2.trvd", -3, ...).
// For readings that do not come from the logger itself (an imported
// workbook), which must not overwrite the record they may have been made
// from. Otherwise as SaveReadings.
Result<std::filesystem::path> SaveReadingsAsNew(LoggerState& state, const SaveProgress& progress = {});

// Saves the converted (Fahrenheit) readings as <serial>_<date>_<hhmm>_C.trvd
// beside the original; the Logfiles folder must exist already.
Result<std::filesystem::path> SaveConvertedCopy(LoggerState& state, const SaveProgress& progress = {});

}  // namespace tarvin
