/*
 * Turns the readings in LoggerState into the text cells of the data list. DataListRow puts
 * together the sequence, date and time cells and then one ChannelCell per remaining column, which
 * checks the indices and leaves the number format to ValueCell. Headers and rows both get the
 * channel slot by subtracting DataListFirstValueColumn from the column, so the two must stay in
 * step. The state is only read.
 */
#include "core/view/DataListCells.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "core/state/ChannelCaption.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::array<std::string_view, DataListFirstValueColumn> FixedHeaders = {"SN", "DATE", "TIME"};
constexpr std::array<int, DataListFirstValueColumn> FixedWidths = {50, 80, 70};
constexpr int ValueColumnWidth = 60;

// snprintf returns the length the whole text needs, without its NUL. Up to 63 characters therefore
// come from the stack buffer, and anything longer is formatted a second time into a string of the
// right size.
template <typename... Args>
std::string Format(const char* format, Args... args) {
  char text[64];
  const int length = std::snprintf(text, sizeof text, format, args...);
  if (length < 0) return {};
  if (static_cast<std::size_t>(length) < sizeof text) return std::string(text, static_cast<std::size_t>(length));
  // Huge values need more room than a cell usually does.
  std::string longText(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(longText.data(), longText.size(), format, args...);
  longText.resize(static_cast<std::size_t>(length));
  return longText;
}

}  // namespace

int DataListColumnCount(const LoggerState& state) {
  // Widened before the addition, so a very large count cannot overflow. 4 channels give 7 columns;
  // 8 or more give 11.
  const auto count = static_cast<std::int64_t>(state.Statistics.headerChannelCount) + DataListFirstValueColumn;
  return static_cast<int>(std::min<std::int64_t>(count, DataListMaxColumns));
}

std::string DataListColumnHeader(const LoggerState& state, int column) {
  // Checked against the fixed maximum, not DataListColumnCount, so a column the list does not
  // currently show still gets a caption.
  if (column < 0 || column >= DataListMaxColumns) return {};
  if (column < DataListFirstValueColumn) return std::string(FixedHeaders[static_cast<std::size_t>(column)]);
  return ChannelCaption(state, static_cast<std::size_t>(column - DataListFirstValueColumn));
}

int DataListColumnWidth(int column) {
  // Every other index, even a negative one, gets the value width, so FixedWidths is not read out
  // of range.
  if (column >= 0 && column < DataListFirstValueColumn) return FixedWidths[static_cast<std::size_t>(column)];
  return ValueColumnWidth;
}

// Widened first, so that adding 1 to the largest int does not overflow.
std::string SequenceCell(int row) { return std::to_string(static_cast<std::int64_t>(row) + 1); }

// Characters are copied by position without a check: "20240305143000" gives "2024-03-05" here and
// "14:30:00" in TimeCell.
std::string DateCell(const TimeStamp& t) {
  return {t[0], t[1], t[2], t[3], '-', t[4], t[5], '-', t[6], t[7]};
}

std::string TimeCell(const TimeStamp& t) { return {t[8], t[9], ':', t[10], t[11], ':', t[12], t[13]}; }

std::string ValueCell(float value, std::int32_t decimals, bool excelComma) {
  const double v = value;
  if (!excelComma) {
    // The width of 6 is a minimum: 3.14159 with 2 decimals becomes "  3.14", and longer numbers
    // are not cut. Decimals outside 1 to 3 give a rounded whole number without padding.
    switch (decimals) {
      case 3: return Format("%6.3f", v);
      case 2: return Format("%6.2f", v);
      case 1: return Format("%6.1f", v);
      default: return Format("%.0f", v);
    }
  }
  std::string text;
  switch (decimals) {
    case 3: text = Format("\t%.3f", v); break;
    case 2: text = Format("\t%.2f", v); break;
    case 1: text = Format("\t%.1f", v); break;
    default: text = Format("\t%.0f", v); break;
  }
  // 23.5 with 1 decimal becomes a tab and "23,5". Whole numbers have no point and stay as they
  // are.
  if (const auto point = text.find('.'); point != std::string::npos) text[point] = ',';
  return text;
}

std::string ChannelCell(const LoggerState& state, int row, int channel) {
  // MaxReadings limits the row as well, so a ReadingCount above it does not widen the range that
  // is read.
  if (row < 0 || row >= state.ReadingCount || static_cast<std::size_t>(row) >= MaxReadings) return {};
  if (channel < 0 || static_cast<std::size_t>(channel) >= std::min<std::size_t>(state.ChannelCount, MaxChannels)) {
    return {};
  }
  const auto c = static_cast<std::size_t>(channel);
  // A hidden channel gives an empty cell and keeps its column, so the channels after it do not
  // shift.
  if (!state.ChannelShown[c]) return {};
  return ValueCell(state.ReadingValues[static_cast<std::size_t>(row)][c], state.Decimals[c], state.ExcelComma != 0);
}

std::vector<std::string> DataListRow(const LoggerState& state, int row) {
  std::vector<std::string> cells;
  // A row outside the readings gives no cells at all, not a row of empty ones.
  if (row < 0 || row >= state.ReadingCount || static_cast<std::size_t>(row) >= MaxReadings) return cells;
  const TimeStamp& time = state.ReadingTimes[static_cast<std::size_t>(row)];
  const int columns = DataListColumnCount(state);
  cells.reserve(static_cast<std::size_t>(columns));
  cells.push_back(SequenceCell(row));
  cells.push_back(DateCell(time));
  cells.push_back(TimeCell(time));
  // The column count comes from the header channel count, while ChannelCell checks ChannelCount.
  // Where the header names more channels, the extra cells are empty and the row still has a cell
  // for each column.
  for (int column = DataListFirstValueColumn; column < columns; ++column) {
    cells.push_back(ChannelCell(state, row, column - DataListFirstValueColumn));
  }
  return cells;
}

}  // namespace tarvin
