#include "core/view/ZoomToReadings.h"

#include <algorithm>

#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin {

void ZoomToReadings(LoggerState& state, std::int32_t first, std::int32_t last) {
  // A range from the mouse can reach past the readings; keep it inside.
  const std::int32_t count = std::clamp<std::int32_t>(state.ReadingCount, 0, static_cast<std::int32_t>(MaxReadings));
  first = std::max<std::int32_t>(first, 0);
  last = std::min(last, count);
  if (first >= last) return;
  // Moving towards the front, so a forward copy is safe on overlap.
  std::copy(state.ReadingValues.begin() + first, state.ReadingValues.begin() + last, state.ReadingValues.begin());
  std::copy(state.ReadingTimes.begin() + first, state.ReadingTimes.begin() + last, state.ReadingTimes.begin());
  state.ReadingCount = last - first;
  RecomputeGraphStatistics(state);
}

}  // namespace tarvin
