/*
 * Converts between calendar dates, spreadsheet serial numbers and text. Dates pass through a count
 * of days since 1970-01-01, to which the epoch of the 1900 or 1904 system is applied. SerialDateOf
 * and SerialTimeOf turn a stamp's digits into the day and the day fraction, while SplitSerial
 * undoes this for DateText and TimeText. Input outside the supported range gives nullopt.
 */
#include "core/export/ExcelSerialDate.h"

#include <cmath>
#include <cstdio>

#include "core/base/Calendar.h"
#include "core/export/PaddedDigits.h"

namespace tarvin {
namespace {

constexpr int SecondsPerDay = 86400;
constexpr std::int64_t LeapDaySerial = 60;
constexpr std::int64_t LastSerial = 2958465;  // 9999-12-31

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(int year, int month, int day) {
  // Counting years from March puts the leap day last, so January and February belong to the year
  // before.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first to round down: year -1
  // falls in era -1, not 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t mp = (5 * dayOfYear + 2) / 153;
  const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  // mp counts months from March: 0 gives 3, and 10 gives January of the next calendar year.
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
  return {year, month, day};
}

const std::int64_t Epoch1900 = DaysFromCivil(1899, 12, 30);
const std::int64_t Epoch1904 = DaysFromCivil(1904, 1, 1);

int Digits(const TimeStamp& stamp, std::size_t first, std::size_t count) {
  int value = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    const char c = stamp[i];
    // The -1 for a non-digit fails the callers' range checks, so they need no separate test.
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

bool IsValidDate(const CivilDate& date) {
  return date.year >= 0 && date.year <= 9999 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= DaysInMonth(date.year, date.month);
}

std::int64_t SerialFromDate(const CivilDate& date) {
  const std::int64_t serial = DaysFromCivil(date.year, date.month, date.day) - Epoch1900;
  // Before the leap day that never was, spreadsheets count one day less.
  return serial <= LeapDaySerial ? serial - 1 : serial;
}

std::optional<CivilDate> DateFromSerial(std::int64_t serial, bool date1904) {
  if (date1904) {
    // The 1904 epoch is 1462 days later than the 1900 one, so the same last date has a serial
    // smaller by that much.
    if (serial < 0 || serial > LastSerial - 1462) return std::nullopt;
    return CivilFromDays(Epoch1904 + serial);
  }
  if (serial < 0 || serial > LastSerial) return std::nullopt;
  // Day 0 is for display only; IsValidDate refuses it.
  if (serial == 0) return CivilDate{1900, 1, 0};
  if (serial == LeapDaySerial) return CivilDate{1900, 2, 29};
  // Undoes the shift in SerialFromDate: 59 becomes 60 days after the epoch, which is 1900-02-28.
  return CivilFromDays(Epoch1900 + (serial < LeapDaySerial ? serial + 1 : serial));
}

std::optional<double> SerialDateOf(const TimeStamp& stamp) {
  const CivilDate date{Digits(stamp, 0, 4), Digits(stamp, 4, 2), Digits(stamp, 6, 2)};
  if (date.year < 1900 || !IsValidDate(date)) return std::nullopt;
  return static_cast<double>(SerialFromDate(date));
}

std::optional<double> SerialTimeOf(const TimeStamp& stamp) {
  const int hour = Digits(stamp, 8, 2);
  const int minute = Digits(stamp, 10, 2);
  const int second = Digits(stamp, 12, 2);
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  // Noon is 43200 / 86400 = 0.5.
  return (hour * 3600 + minute * 60 + second) / static_cast<double>(SecondsPerDay);
}

std::optional<SerialParts> SplitSerial(double serial, bool date1904) {
  // Checking for NaN, infinity and range first keeps the conversion to a whole number defined.
  if (!std::isfinite(serial) || serial < 0 || serial > static_cast<double>(LastSerial + 1)) return std::nullopt;
  auto whole = static_cast<std::int64_t>(std::floor(serial));
  auto seconds = static_cast<int>(std::llround((serial - static_cast<double>(whole)) * SecondsPerDay));
  // Rounding can reach a full day: 1.999999 gives 86400 seconds, which carries to serial 2 at
  // 00:00:00. On the last day the carry passes LastSerial, and DateFromSerial refuses it.
  if (seconds >= SecondsPerDay) {
    ++whole;
    seconds -= SecondsPerDay;
  }
  const std::optional<CivilDate> date = DateFromSerial(whole, date1904);
  if (!date) return std::nullopt;
  return SerialParts{*date, seconds};
}

std::string DateText(const CivilDate& date) {
  // The text starts as ten dashes, so only the digits at 0, 5 and 8 have to be written.
  std::string text(10, '-');
  if (PaddedDigits(&text[0], date.year, 4) && PaddedDigits(&text[5], date.month, 2) && PaddedDigits(&text[8], date.day, 2)) {
    return text;
  }
  // Three ints of up to 11 characters, two separators and the terminator need 36 bytes.
  char wide[40];
  std::snprintf(wide, sizeof wide, "%04d-%02d-%02d", date.year, date.month, date.day);
  return wide;
}

std::string TimeText(int seconds) {
  std::string text(8, ':');
  if (PaddedDigits(&text[0], seconds / 3600, 2) && PaddedDigits(&text[3], seconds / 60 % 60, 2) &&
      PaddedDigits(&text[6], seconds % 60, 2)) {
    return text;
  }
  char wide[40];
  std::snprintf(wide, sizeof wide, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return wide;
}

}  // namespace tarvin
