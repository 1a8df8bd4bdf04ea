#pragma once
#include <array>
#include <cstdint>

#include "core/state/Limits.h"

namespace tarvin {

using ReadingRow = std::array<float, MaxChannels>;

// The readings held in memory, rows in ascending time order.
struct Readings {
  std::int32_t ReadingCount = 0;
  // ReadingCount + 1 of the complete set in view; the graph counts as zoomed
  // while ReadingCount is below it.
  std::int32_t TotalReadingCount = 0;
  std::array<TimeStamp, MaxReadings> ReadingTimes{};
  std::array<ReadingRow, MaxReadings> ReadingValues{};
};

}  // namespace tarvin
