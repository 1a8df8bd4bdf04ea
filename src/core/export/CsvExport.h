#pragma once
#include <filesystem>
#include <string>

#include "core/export/WorkbookExport.h"

namespace tarvin {

struct LoggerState;

// The readings in view as RFC 4180 text in UTF-8: a header line "SN,DATE,TIME"
// and one column per channel, then one line per reading with its number, the
// date as YYYY-MM-DD, the time as hh:mm:ss and each value with the channel's
// decimals ('.' as decimal point). Lines end in CRLF; fields holding the
// delimiter, a quote or a line break are quoted.
std::string CsvText(const LoggerState& state, char delimiter = ',');

// Whether a character can separate fields without being mistaken for part of
// a number, date or time: printable ASCII or tab, not a digit, '.', '-', '+',
// ':' or '"'.
bool IsUsableCsvDelimiter(char delimiter);

// Writes CsvText to `file`, replacing it only once the new file is complete.
Result<void> ExportCsv(const LoggerState& state, const std::filesystem::path& file, char delimiter = ',');

}  // namespace tarvin
