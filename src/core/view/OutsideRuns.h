#pragma once
#include <cstdint>
#include <vector>

#include "core/state/ChannelLimits.h"

namespace tarvin {

struct LoggerState;

// Readings of one channel outside its limits, one after another on the same
// side: from the first reading outside to the first reading back inside, or
// to the last reading when none comes back.
struct OutsideRun {
  bool aboveHigh = true;
  std::int32_t startIndex = 0;
  std::int32_t endIndex = 0;
  double peak = 0;  // the highest reading above, or the lowest below
};

// Every run of the readings in view outside `limits`, in order. A missing
// reading (NaN) is not outside, so it ends a run.
std::vector<OutsideRun> FindOutsideRuns(const LoggerState& state, std::size_t channel, const ChannelLimits& limits);

}  // namespace tarvin
