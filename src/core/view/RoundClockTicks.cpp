/*
 * Picks the label times for a time axis. RoundClockStep chooses a spacing from the Steps ladder or
 * in whole weeks, and RoundClockTicks lists the multiples of a spacing within a range, up to
 * MostTicks of them.
 */
#include "core/view/RoundClockTicks.h"

#include <array>
#include <cmath>

namespace tarvin {
namespace {

constexpr std::int64_t Minute = 60;
constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Day = 86400;
constexpr std::int64_t Week = 7 * Day;
constexpr std::array<std::int64_t, 20> Steps = {
    1,      2,          5,          10,         15,     30,     Minute, 2 * Minute, 5 * Minute, 10 * Minute,
    15 * Minute, 30 * Minute, Hour, 2 * Hour, 3 * Hour, 6 * Hour, 12 * Hour, Day, 2 * Day, Week};
// More labels than this are never wanted, whatever the caller asks.
constexpr std::size_t MostTicks = 10000;

// Division truncates towards zero, so one is added only to an inexact positive quotient: 7 by 5
// gives 2, while -7 by 5 stays at -1.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return a / b + (a % b != 0 && (a > 0) == (b > 0)); }

}  // namespace

std::int64_t RoundClockStep(double minimumStep) {
  // Written as a negation so that NaN also gets the one-second step.
  if (!(minimumStep > 1.0)) return Steps.front();
  // The ladder must stay in ascending order for the first fit to be the smallest: 700 gives 900.
  for (std::int64_t step : Steps) {
    if (static_cast<double>(step) >= minimumStep) return step;
  }
  // Weeks beyond the ladder, kept in range however wide the span.
  const double weeks = std::ceil(std::min(minimumStep, 1e15) / static_cast<double>(Week));
  return static_cast<std::int64_t>(weeks) * Week;
}

std::vector<std::int64_t> RoundClockTicks(std::int64_t first, std::int64_t last, std::int64_t step) {
  std::vector<std::int64_t> ticks;
  if (step <= 0 || last < first) return ticks;
  for (std::int64_t t = CeilDiv(first, step) * step; t <= last && ticks.size() < MostTicks; t += step) {
    ticks.push_back(t);
  }
  return ticks;
}

}  // namespace tarvin
