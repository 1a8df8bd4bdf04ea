#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvin {

struct LoggerState;

// The sheet an exported workbook holds and an imported one must hold:
// labels in A1..A3 with the logger name, serial number and reading count
// beside them, column headers in row 4, then one reading per row.
inline constexpr std::string_view LoggerNameLabel = "Logger Name:";
inline constexpr std::string_view SerialNumberLabel = "Serial Number:";
inline constexpr std::string_view LogsAmountLabel = "Logs Amount:";
inline constexpr std::string_view FixedColumnHeaders[] = {"SN", "DATE", "TIME"};
inline constexpr int HeaderRow = 4;        // as the spreadsheet numbers rows
inline constexpr int FirstReadingRow = 5;
inline constexpr int FirstValueColumn = 3;  // column D, counted from 0

// The logger name up to its first zero or unset (0xFF) byte, and the serial
// number up to its first zero byte, as UTF-8.
std::string ShownLoggerName(const LoggerState& state);
std::string ShownSerialNumber(const LoggerState& state);

// A channel's column header without the workbook's leading tab, as UTF-8:
// "name-unit" where record files keep channel names, else the short unit text.
std::string ChannelHeader(const LoggerState& state, std::size_t channel);

// Exports show 0, 2 or 3 decimals as the channel asks and 1 for anything else.
int ExportedDecimals(std::int32_t decimals);

// The value with that many decimals, unpadded, '.' as the decimal point
// whatever the locale, written into `buffer` (no allocation: exports format
// a million of them).
struct ValueTextBuffer {
  char text[400];  // room for the largest float written out in full
};
std::string_view FormatValue(float value, int decimals, ValueTextBuffer& buffer);

}  // namespace tarvin
