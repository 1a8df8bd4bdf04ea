/*
 * Converts between UTC seconds and local time texts. The text makers add the stored offset to the
 * UTC seconds and split the sum into fields with no zone applied, so the result does not depend on
 * this computer's zone. The other direction has no stored offset and asks the local clock.
 */
#include "core/archive/ArchiveTimes.h"

#include <cstdio>
#include <cstdlib>

#include "core/base/LocalTime.h"

namespace tarvin {
namespace {

LocalTime Fields(std::int64_t uniformSeconds) {
  return BrokenDownTime(static_cast<std::time_t>(uniformSeconds), ClockZone::None);
}

}  // namespace

std::string LocalStampText(std::int64_t utc, std::int32_t offsetSeconds) {
  const LocalTime t = Fields(utc + offsetSeconds);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
  return text;
}

std::string Iso8601Text(std::int64_t utc, std::int32_t offsetSeconds) {
  const LocalTime t = Fields(utc + offsetSeconds);
  // The sign is printed on its own, so the offset is split without it: -12600 is 210 minutes and
  // gives -03:30.
  const int minutes = std::abs(offsetSeconds) / 60;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute, t.second, offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return text;
}

std::optional<std::int64_t> UtcOfLocalStamp(std::string_view stamp) {
  if (stamp.size() != 14) return std::nullopt;
  for (const char c : stamp) {
    if (c < '0' || c > '9') return std::nullopt;
  }
  const auto field = [&](std::size_t at, std::size_t count) {
    return static_cast<std::int32_t>(std::strtol(std::string(stamp.substr(at, count)).c_str(), nullptr, 10));
  };
  const LocalTime time{field(0, 4), field(4, 2), field(6, 2), field(8, 2), field(10, 2), field(12, 2), 0};
  if (time.month < 1 || time.month > 12 || time.day < 1 || time.day > 31 || time.hour > 23 || time.minute > 59 ||
      time.second > 59) {
    return std::nullopt;
  }
  // mktime would carry 31 February into March: the date must be itself.
  const LocalTime back = Fields(EpochSeconds(time, ClockZone::None));
  if (back.day != time.day) return std::nullopt;
  // The check above ran without a zone, so that a clock change could not disturb it; only this
  // conversion applies the local one.
  return EpochSeconds(time, ClockZone::Local);
}

std::int32_t LocalOffsetAt(std::int64_t uniformSeconds) {
  // At 12:00 the digits give 43200. On a clock one hour ahead of UTC that moment is really 39600,
  // and the difference is 3600.
  const std::time_t utc = EpochSeconds(Fields(uniformSeconds), ClockZone::Local);
  return static_cast<std::int32_t>(uniformSeconds - utc);
}

}  // namespace tarvin
