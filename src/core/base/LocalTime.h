#pragma once
#include <cstdint>
#include <ctime>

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

// How a broken-down time maps to seconds since the epoch: on the computer's
// clock (its time zone, daylight saving included), or with every day
// 86,400 s long, which gives the same answer on every computer.
enum class ClockZone { Local, None };

// Seconds since the epoch of `time` (its millisecond not counted), and back
// (millisecond 0).
std::time_t EpochSeconds(const LocalTime& time, ClockZone zone);
LocalTime BrokenDownTime(std::time_t seconds, ClockZone zone);

}  // namespace tarvin
