#include "core/operations/RecordTime.h"

#include <array>
#include <cstring>

#include "core/base/Calendar.h"
#include "core/operations/LogTime.h"

namespace tarvin {
namespace {

// "00" to "99", two characters each: a download formats up to 140,000 time
// stamps, and a table look-up is cheaper than two divisions a field.
constexpr std::array<char, 200> DigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// `value` is 0..99.
void PutTwoDigits(int value, char* at) { std::memcpy(at, &DigitPairs[2 * static_cast<std::size_t>(value)], 2); }

bool TwoDigits(int value) { return value >= 0 && value <= 99; }

// Fields that all fit their digits.
void PutTimeStamp(const CalendarFields& f, TimeStamp& out) {
  PutTwoDigits(f.year / 100, &out[0]);
  PutTwoDigits(f.year % 100, &out[2]);
  PutTwoDigits(f.month, &out[4]);
  PutTwoDigits(f.day, &out[6]);
  PutTwoDigits(f.hour, &out[8]);
  PutTwoDigits(f.minute, &out[10]);
  PutTwoDigits(f.second, &out[12]);
}

// Whether the fields are a real date and time. The usual record passes
// with one branch; only a month's last days need the calendar.
bool IsRealTime(const CalendarFields& f) {
  const bool inRange = (static_cast<unsigned>(f.month - 1) < 12u) & (static_cast<unsigned>(f.day - 1) < 31u) &
                       (static_cast<unsigned>(f.hour) < 24u) & (static_cast<unsigned>(f.minute) < 60u) &
                       (static_cast<unsigned>(f.second) < 60u);
  if (!inRange) return false;
  return f.day <= 28 || f.day <= DaysInMonth(f.year, f.month);
}

}  // namespace

bool FormatTimeStamp(const CalendarFields& f, TimeStamp& out) {
  if (f.year < 0 || f.year > 9999 || !TwoDigits(f.month) || !TwoDigits(f.day) || !TwoDigits(f.hour) ||
      !TwoDigits(f.minute) || !TwoDigits(f.second))
    return false;
  PutTimeStamp(f, out);
  return true;
}

bool FormatRecordTime(std::uint32_t packedTime, bool clamp, TimeStamp& out) {
  const LogTimeFields unpacked = DecodePackedLogTime(packedTime);
  CalendarFields f{unpacked.year, unpacked.month, unpacked.day, unpacked.hour, unpacked.minute, unpacked.second};
  if (clamp) {
    if (f.month == 0 || f.month > 12) f.month = 1;
    if (f.day == 0) f.day = 1;
    // Hour 24 does not exist either; it would make an unreadable time stamp.
    if (f.hour > 23) f.hour = 0;
    if (f.minute > 59) f.minute = 0;
    if (f.second > 59) f.second = 0;
  }
  // Every packed field fits its digits (year 2000..2063, the others below
  // 64), so the stamp is written without checking them.
  PutTimeStamp(f, out);
  return IsRealTime(f);
}

}  // namespace tarvin
