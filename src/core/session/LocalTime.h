#pragma once
#include <cstdint>

namespace tarvin {

// A moment of the computer's local clock, broken down as the program shows
// and sends it.
struct LocalTime {
  std::int32_t year = 2000;
  std::int32_t month = 1;  // 1..12
  std::int32_t day = 1;    // 1..31
  std::int32_t hour = 0;
  std::int32_t minute = 0;
  std::int32_t second = 0;
  std::int32_t millisecond = 0;
};

// The real local clock (localtime_r).
LocalTime SystemLocalTime();

}  // namespace tarvin
