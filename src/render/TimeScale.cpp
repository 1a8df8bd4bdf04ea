/*
 * Finds readings by time and writes times as text. Both text functions split a count of seconds
 * into days and a rest with FloorDiv, so the date and the clock time of one moment agree, before
 * day 0 too.
 */
#include "render/TimeScale.h"

#include <algorithm>
#include <cstdint>

#include "core/state/LoggerState.h"

namespace tarvin::render {
namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Day 0 is 1970-01-01. Years are counted from 1 March within 400-year eras of 146097 days, so a
// leap day falls at a year's end; January and February then need one added to the year.
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

// Rounds down where plain division rounds towards zero: -1 s falls on day -1, at 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

int FirstReadingAtOrAfter(const LoggerState& state, std::int64_t seconds) {
  int low = 0;
  int high = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (StampSeconds(state.ReadingTimes[static_cast<std::size_t>(middle)]) < seconds) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

QString SecondsTime(std::int64_t seconds) {
  const std::int64_t inDay = seconds - FloorDiv(seconds, SecondsPerDay) * SecondsPerDay;
  return QString::asprintf("%02d:%02d:%02d", static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                           static_cast<int>(inDay % 60));
}

QString SecondsDate(std::int64_t seconds) {
  std::int64_t y = 0;
  unsigned m = 0;
  unsigned d = 0;
  CivilFromDays(FloorDiv(seconds, SecondsPerDay), y, m, d);
  return QString::asprintf("%04d-%02d-%02d", static_cast<int>(y), m, d);
}

}  // namespace tarvin::render
