/*
 * Converts between epoch seconds and calendar fields, on the local clock or in UTC; the current
 * time goes through the same conversion and then gains its milliseconds.
 */
#include "core/base/LocalTime.h"

#include <chrono>

namespace tarvin {

LocalTime SystemLocalTime() {
  const auto now = std::chrono::system_clock::now();
  LocalTime time = BrokenDownTime(std::chrono::system_clock::to_time_t(now), ClockZone::Local);
  // Taken from the same reading of the clock as the seconds, so both describe one moment: 5,250 ms
  // since the epoch gives 250.
  time.millisecond = static_cast<std::int32_t>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  return time;
}

std::time_t EpochSeconds(const LocalTime& time, ClockZone zone) {
  std::tm parts{};
  parts.tm_year = time.year - 1900;
  parts.tm_mon = time.month - 1;
  parts.tm_mday = time.day;
  parts.tm_hour = time.hour;
  parts.tm_min = time.minute;
  parts.tm_sec = time.second;
  // Lets mktime work out whether daylight saving applies.
  parts.tm_isdst = -1;
  return zone == ClockZone::Local ? std::mktime(&parts) : timegm(&parts);
}

LocalTime BrokenDownTime(std::time_t seconds, ClockZone zone) {
  std::tm parts{};
  if (zone == ClockZone::Local) {
    localtime_r(&seconds, &parts);
  } else {
    gmtime_r(&seconds, &parts);
  }
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, 0};
}

}  // namespace tarvin
