#include "core/operations/RecordTime.h"

#include "core/base/Calendar.h"
#include "core/operations/LogTime.h"

namespace tarvin {
namespace {

void PutTwoDigits(int value, char* at) {
  at[0] = static_cast<char>('0' + value / 10);
  at[1] = static_cast<char>('0' + value % 10);
}

bool TwoDigits(int value) { return value >= 0 && value <= 99; }

}  // namespace

bool FormatTimeStamp(const CalendarFields& f, TimeStamp& out) {
  if (f.year < 0 || f.year > 9999 || !TwoDigits(f.month) || !TwoDigits(f.day) || !TwoDigits(f.hour) ||
      !TwoDigits(f.minute) || !TwoDigits(f.second))
    return false;
  PutTwoDigits(f.year / 100, &out[0]);
  PutTwoDigits(f.year % 100, &out[2]);
  PutTwoDigits(f.month, &out[4]);
  PutTwoDigits(f.day, &out[6]);
  PutTwoDigits(f.hour, &out[8]);
  PutTwoDigits(f.minute, &out[10]);
  PutTwoDigits(f.second, &out[12]);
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
  // Every packed field fits its digits, so this cannot fail; the digits are
  // written by hand because a download formats up to 140,000 of them.
  FormatTimeStamp(f, out);
  if (f.month < 1 || f.month > 12 || f.day < 1 || f.hour > 23 || f.minute > 59 || f.second > 59) return false;
  // Only a month's last days need the calendar.
  return f.day <= 28 || f.day <= DaysInMonth(f.year, f.month);
}

}  // namespace tarvin
