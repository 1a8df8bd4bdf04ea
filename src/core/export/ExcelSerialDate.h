#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "core/state/Limits.h"

namespace tarvin {

// Spreadsheets count days from 1899-12-30 (serial 1 is 1900-01-01) and keep
// the fictitious 1900-02-29 as serial 60; workbooks in the 1904 system count
// from 1904-01-01 instead.
struct CivilDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

bool IsValidDate(const CivilDate& date);

// The serial day number of a date in the 1900 system (1900-03-01 onwards
// counts the leap day that never was, as every spreadsheet does).
std::int64_t SerialFromDate(const CivilDate& date);

// The date a whole serial day stands for; serial 60 is 1900-02-29 and serial 0
// is 1900-01-00, as spreadsheets show them. Nothing outside 0..9999-12-31.
std::optional<CivilDate> DateFromSerial(std::int64_t serial, bool date1904);

// Days and day fraction of a time stamp's digits; nothing when the digits are
// not a real date and time.
std::optional<double> SerialDateOf(const TimeStamp& stamp);
std::optional<double> SerialTimeOf(const TimeStamp& stamp);

// "yyyy-mm-dd", "hh:mm:ss" and both joined by a space, from a serial day
// number with its fraction of a day rounded to the second.
struct SerialParts {
  CivilDate date;
  int seconds = 0;  // 0..86399
};
std::optional<SerialParts> SplitSerial(double serial, bool date1904);
std::string DateText(const CivilDate& date);
std::string TimeText(int seconds);

}  // namespace tarvin
