#pragma once
#include <array>
#include <cstdint>

#include "core/state/Limits.h"

namespace tarvin {

// Seconds since 1970-01-01 of a stored local time stamp, on a uniform scale
// (no daylight saving jumps: the logger's own clock does not jump either).
// Non-digits count as 0, and a month or day of 0 as 1.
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

}  // namespace tarvin
