/*
 * Reads the system clock once, so that the local calendar fields and the milliseconds describe the
 * same instant.
 */
#include "core/session/LocalTime.h"

#include <chrono>
#include <ctime>

namespace tarvin {

LocalTime SystemLocalTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm parts{};
  localtime_r(&seconds, &parts);
  // std::tm counts years from 1900 and months from 0.
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
          parts.tm_min,         parts.tm_sec,     static_cast<std::int32_t>(millis)};
}

}  // namespace tarvin
