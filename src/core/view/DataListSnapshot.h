#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/state/Limits.h"
#include "core/state/Readings.h"

namespace tarvin {

struct LoggerState;

// The readings as the data list showed them at its last fill: one set of
// rows, however the readings in memory change afterwards.
class DataListSnapshot {
 public:
  // Takes the readings in view, the column headers and the value formats.
  void Take(const LoggerState& state);
  // Keeps the columns and drops the rows.
  void ClearRows();

  int Rows() const { return static_cast<int>(times_.size()); }
  int Columns() const { return static_cast<int>(headers_.size()); }
  // Header text, UTF-8.
  const std::string& Header(int column) const { return headers_[static_cast<std::size_t>(column)]; }
  // The text of one cell; empty outside the snapshot.
  std::string Cell(int row, int column) const;
  // One row as it is copied: cells separated by tabs. The Excel comma form
  // brings its own tab, so its cells are not given a second one.
  std::string CopiedRow(int row) const;

 private:
  std::vector<std::string> headers_{"SN", "DATE", "TIME", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"};
  std::vector<TimeStamp> times_;
  std::vector<ReadingRow> values_;
  std::array<std::int32_t, MaxChannels> decimals_{};
  std::array<bool, MaxChannels> shown_{};
  std::size_t channels_ = 0;
  bool excelComma_ = false;
};

}  // namespace tarvin
