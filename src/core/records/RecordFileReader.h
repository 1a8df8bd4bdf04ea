#pragma once
#include <filesystem>
#include <string>

#include "core/base/LargeMemory.h"
#include "core/base/Result.h"
#include "core/records/RecordFileParser.h"
#include "core/records/RecordLayout.h"

namespace tarvin {

struct LoggerState;

// A record file taken into view. A failed load gives the text for the
// message dialog and leaves LoggerState unchanged.
struct LoadedRecord {
  RecordLayout layout = RecordLayout::Current;
  // What was wrong with the file's metadata when it was ignored.
  std::string note;
};

// Loads the record file named by OpenFilePath into the readings in view and
// recomputes the graph statistics. With keepShownFlags the channels the user
// hid stay hidden (the view's unzoom); otherwise every stored channel is shown.
// The front end then redraws the graph titled OpenFileTitle.
Result<LoadedRecord> RecordFileReader(LoggerState& state, bool keepShownFlags);

// The document's File Open: loads `file` like the reader but leaves the shown
// flags and the total reading count alone, names the document after the file
// and leaves the statistics to the next drawing (RecomputePending).
Result<LoadedRecord> LoadRecordDocument(LoggerState& state, const std::filesystem::path& file);

// Puts a checked file into `state` as the complete set of readings, every
// stored channel shown, without working out any statistics. Returns the note
// on metadata that was ignored.
std::string ApplyParsedRecord(const ParsedRecordFile& file, LoggerState& state);

// The document's File New: no readings and a blank title (" "); the front end
// then empties the data list.
void NewRecordDocument(LoggerState& state);

}  // namespace tarvin
