#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/view/ReadingStatistics.h"

namespace tarvin {

struct LoggerState;

// An excursion as the user names it: numbered from 1 over channel 1's
// excursions first, then channel 2's, and so on, and known across limits by
// its channel and the time stamp of its first reading.
struct NumberedExcursion {
  std::int32_t number = 0;
  std::size_t channel = 0;  // from 0
  Excursion excursion;
  std::string start;  // 14-digit local time stamp
  std::string end;
  // It reaches the last reading: it may still be going on.
  bool ongoing = false;
};

std::vector<NumberedExcursion> NumberExcursions(const LoggerState& state, const ReadingStatistics& stats);

}  // namespace tarvin
