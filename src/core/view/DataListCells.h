#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/Limits.h"

namespace tarvin {

struct LoggerState;

// The data list has at most eleven columns: sequence number, date, time and
// one per channel.
inline constexpr int DataListMaxColumns = 11;
inline constexpr int DataListFirstValueColumn = 3;

// min(header channel count + 3, 11).
int DataListColumnCount(const LoggerState& state);
// "SN", "DATE", "TIME", then each channel's caption (UTF-8).
std::string DataListColumnHeader(const LoggerState& state, int column);
// 50, 80, 70, then 60 for every value column (wider when its caption needs).
int DataListColumnWidth(int column);

// Row number b + 1 as "%d".
std::string SequenceCell(int row);
// "YYYY-MM-DD" and "hh:mm:ss" from a 14-digit time stamp.
std::string DateCell(const TimeStamp& time);
std::string TimeCell(const TimeStamp& time);
// "%6.3f", "%6.2f", "%6.1f" or "%.0f" by decimals; with ExcelComma a leading
// tab, no padding and a decimal comma.
std::string ValueCell(float value, std::int32_t decimals, bool excelComma);
// The cell of channel slot `channel` in row `row`: empty when the channel is
// hidden or either index is outside the readings.
std::string ChannelCell(const LoggerState& state, int row, int channel);

// Every cell of one row, as many as DataListColumnCount.
std::vector<std::string> DataListRow(const LoggerState& state, int row);

}  // namespace tarvin
