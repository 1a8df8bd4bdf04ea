#pragma once
#include <string>
#include <vector>

#include "core/view/ReadingStatistics.h"

namespace tarvin {

struct LoggerState;

// The statistics of the readings in view as the window's pane and the
// report show them: UTF-8 texts, values in each channel's decimals.
struct StatisticsTable {
  // One row a channel, cells in the order of StatisticsColumns(): "1 CH1",
  // unit, minimum, maximum, mean, standard deviation (one decimal more),
  // MKT ("-" for channels that are no temperature), limits ("2.0 .. 8.0"),
  // time above high and below low ("hh:mm:ss"); "-" where no limits are known.
  std::vector<std::vector<std::string>> rows;
  // "below low, 2024-01-01 12:00:00 to 2024-01-01 12:20:00 (00:20:00), peak 0.0",
  // each starting with its channel's number and name: "1 CH1: ".
  std::vector<std::string> excursions;
  // "12 gaps in the logging, 01:30:00 missing (usual interval 00:01:00)"; empty without gaps.
  std::string gaps;
  bool limitsKnown = false;
};

// Column captions of the rows, in order.
const std::vector<std::string>& StatisticsColumns();

StatisticsTable MakeStatisticsTable(const LoggerState& state, const ReadingStatistics& stats,
                                    const StatisticsOptions& options);

// Seconds as "hh:mm:ss"; hours go past 24 and negative spans show as 0.
std::string DurationText(std::int64_t seconds);

}  // namespace tarvin
