#pragma once
#include <filesystem>
#include <string>

#include "core/base/Result.h"

namespace tarvin {

struct LoggerState;

// Fills `into` from a workbook laid out as Save To Excel writes it: the
// logger name from B1 (spaces removed), the serial number from B2, one
// channel per header of row 4 with its kind found from the header's text
// (eight headers "name-unit" give channel names too), and up to B3 readings
// from row 5 down, as many as the sheet holds and at most 140,000; every
// channel gets one decimal. The rest of `into` is left as it was, so pass a
// copy of the state in view and nothing in view changes when the workbook
// is refused. Gives notes such as rows left out (empty when there are none),
// or the one thing that is wrong with the workbook, naming the cell or row
// ("Row 57: the time '25:61:00' is not a time.").
Result<std::string> ReadWorkbookReadings(const std::filesystem::path& book, LoggerState& into);

struct ImportedWorkbook {
  std::filesystem::path path;  // the record file written
  std::string notes;           // such as rows left out, or the name taken already
};

// Data import: reads the workbook into a record of its own (the logger's
// name, serial number, channels and readings; a workbook carries no device
// type, model or download time, so none comes from the document in view),
// saves it as a new record file in the Logfiles folder (SaveReadingsAsNew:
// under the standard name, or the first free numbered one when that is
// taken, never over another record) and loads that file into the state in
// view. When the workbook is refused, nothing in memory or on disk changes.
Result<ImportedWorkbook> ImportWorkbook(LoggerState& state, const std::filesystem::path& book);

}  // namespace tarvin
