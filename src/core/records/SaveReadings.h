#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "core/base/FileBytes.h"

namespace tarvin {

struct LoggerState;

struct SaveResult {
  bool ok = false;
  // On failure, the text for the message dialog, ending with the reason the
  // system gave; nothing in LoggerState changed.
  std::string message;
  std::filesystem::path path;
};

// Receives "Save the logs to <name>..." just before the file is written.
using SaveProgress = std::function<void(const std::string&)>;

// Saves the readings in view as <serial>_<date>_<hhmm>.trvd in the Logfiles
// folder (created with any missing parents), replacing a file of that name
// unless `existing` says to keep it. On success OpenFileTitle and
// OpenFilePath name the file and the set counts as complete. The front end
// then refreshes the file list.
SaveResult SaveReadings(LoggerState& state, const SaveProgress& progress = {},
                        ExistingFile existing = ExistingFile::Replace);

// Saves the converted (Fahrenheit) readings as <serial>_<date>_<hhmm>_C.trvd
// beside the original; the Logfiles folder must exist already.
SaveResult SaveConvertedCopy(LoggerState& state, const SaveProgress& progress = {});

}  // namespace tarvin
