#pragma once
#include <filesystem>

#include "core/base/Result.h"

namespace tarvin {

struct LoggerState;

// The chosen name with ".xlsx" appended when the file name holds no '.'.
std::filesystem::path WorkbookFileName(const std::filesystem::path& chosen);

// Writes every channel of the readings in view (shown or hidden) as a
// workbook: the logger's name, serial number and reading count, the column
// headers, then one row per reading with the sequence number, a date cell, a
// time cell and one number per channel shown with the channel's decimals.
// Memory stays flat whatever the count of readings; `file` is replaced only
// once the new workbook is complete.
Result<void> ExportWorkbook(const LoggerState& state, const std::filesystem::path& file);

}  // namespace tarvin
