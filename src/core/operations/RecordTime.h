#pragma once
#include <cstdint>

#include "core/state/Limits.h"

namespace tarvin {

// Calendar fields of one time stamp, as plain numbers.
struct CalendarFields {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Writes YYYYMMDDhhmmss; false (and `out` untouched) when a field does not
// fit its digits.
bool FormatTimeStamp(const CalendarFields& fields, TimeStamp& out);

// The time stamp of a logger record from its packed time word. With `clamp`
// impossible months, days, hours, minutes and seconds are mended. False when
// it is still no real date and time (month 14, 30 February, hour 31), which
// a damaged record gives; `out` is written all the same.
bool FormatRecordTime(std::uint32_t packedTime, bool clamp, TimeStamp& out);

}  // namespace tarvin
