#include "core/view/OutsideRuns.h"

#include <algorithm>
#include <optional>

#include "core/state/LoggerState.h"

namespace tarvin {

std::vector<OutsideRun> FindOutsideRuns(const LoggerState& state, std::size_t channel, const ChannelLimits& limits) {
  std::vector<OutsideRun> runs;
  if (channel >= MaxChannels) return runs;
  const auto readings = std::clamp<std::int32_t>(state.ReadingCount, 0, static_cast<std::int32_t>(MaxReadings));
  std::optional<OutsideRun> open;
  for (std::int32_t i = 0; i < readings; ++i) {
    const double value = state.ReadingValues[static_cast<std::size_t>(i)][channel];
    const bool above = value > limits.high;
    const bool below = value < limits.low;
    if (open && ((open->aboveHigh && !above) || (!open->aboveHigh && !below))) {
      open->endIndex = i;
      runs.push_back(*open);
      open.reset();
    }
    if (!open && (above || below)) open = OutsideRun{above, i, i, value};
    if (open) open->peak = open->aboveHigh ? std::max(open->peak, value) : std::min(open->peak, value);
  }
  if (open) {
    open->endIndex = readings - 1;
    runs.push_back(*open);
  }
  return runs;
}

}  // namespace tarvin
