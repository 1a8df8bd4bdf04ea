/*
 * Copies what the data list shows out of the logger state, so that cell texts can be formatted
 * later from the copy alone. Take fills headers, rows and value formats in one go; Cell formats a
 * single cell from them on demand, and CopiedRow joins a row's cells for copying.
 */
#include "core/view/DataListSnapshot.h"

#include <algorithm>

#include "core/state/LoggerState.h"
#include "core/view/DataListCells.h"

namespace tarvin {

void DataListSnapshot::Take(const LoggerState& state) {
  const int columns = DataListColumnCount(state);
  headers_.clear();
  for (int column = 0; column < columns; ++column) headers_.push_back(DataListColumnHeader(state, column));
  // A negative count becomes 0 and a large one MaxReadings, so the ranges copied below stay inside
  // the arrays.
  const auto rows = static_cast<std::size_t>(std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings)));
  times_.assign(state.ReadingTimes.begin(), state.ReadingTimes.begin() + static_cast<std::ptrdiff_t>(rows));
  values_.assign(state.ReadingValues.begin(), state.ReadingValues.begin() + static_cast<std::ptrdiff_t>(rows));
  channels_ = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    decimals_[c] = state.Decimals[c];
    shown_[c] = c < channels_ && state.ChannelShown[c] != 0;
  }
  excelComma_ = state.ExcelComma != 0;
}

void DataListSnapshot::ClearRows() {
  times_.clear();
  values_.clear();
}

std::string DataListSnapshot::Cell(int row, int column) const {
  if (row < 0 || row >= Rows() || column < 0 || column >= Columns()) return {};
  const auto r = static_cast<std::size_t>(row);
  switch (column) {
    case 0:
      return SequenceCell(row);
    case 1:
      return DateCell(times_[r]);
    case 2:
      return TimeCell(times_[r]);
    default: {
      const auto c = static_cast<std::size_t>(column - DataListFirstValueColumn);
      if (c >= channels_ || !shown_[c]) return {};
      return ValueCell(values_[r][c], decimals_[c], excelComma_);
    }
  }
}

std::string DataListSnapshot::CopiedRow(int row) const {
  std::string line;
  for (int column = 0; column < Columns(); ++column) {
    const std::string cell = Cell(row, column);
    // An empty cell, such as a hidden channel's, has no first character to test, so emptiness is
    // checked first; it still gets its tab, which keeps the later columns in place.
    if (column > 0 && (cell.empty() || cell.front() != '\t')) line += '\t';
    line += cell;
  }
  return line;
}

}  // namespace tarvin
