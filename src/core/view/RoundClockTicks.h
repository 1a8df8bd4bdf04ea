#pragma once
#include <cstdint>
#include <vector>

namespace tarvin {

// The time axis is labelled at round clock times: every 1, 2, 5, 10, 15 or
// 30 seconds or minutes, 1, 2, 3, 6 or 12 hours, 1, 2 or 7 days.

// The smallest of those steps, in seconds, that is at least `minimumStep`;
// beyond a week, whole weeks.
std::int64_t RoundClockStep(double minimumStep);

// The multiples of `step` from `first` to `last` (seconds on a scale whose
// multiples of a day are local midnights).
std::vector<std::int64_t> RoundClockTicks(std::int64_t first, std::int64_t last, std::int64_t step);

}  // namespace tarvin
