#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "core/state/Limits.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// Seconds of a stored local time stamp on a uniform scale (no daylight
// saving jumps: the logger's own clock does not jump either). Non-digits
// count as 0.
std::int64_t StampSeconds(const TimeStamp& stamp);

// StampSeconds of stamps taken in order. A stamp dated as the one before
// reuses that date's conversion, so a long series converts each day once.
class StampSecondsSeries {
 public:
  std::int64_t operator()(const TimeStamp& stamp);

 private:
  std::array<char, 8> date_{};  // yyyymmdd of dayStart_
  std::int64_t dayStart_ = 0;
  bool known_ = false;
};

// The first reading in view stamped at or after `seconds` (ReadingCount when
// none is); the readings are taken to be in time order.
int FirstReadingAtOrAfter(const LoggerState& state, std::int64_t seconds);

// "%02d:%02d:%02d" and "%04d-%02d-%02d" of a time on the same scale.
QString SecondsTime(std::int64_t seconds);
QString SecondsDate(std::int64_t seconds);

}  // namespace tarvin::render
