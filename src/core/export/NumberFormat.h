#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tarvin {

// What a cell's number format makes of a number, as far as reading it back
// needs: dates and times always come out year first ("yyyy-mm-dd",
// "hh:mm:ss") whatever order or locale the format shows them in, so the
// reader of the text gets the right year; fixed decimals come out without
// grouping separators, so the text stays a number.
enum class NumberFormatKind { General, Fixed, Date, Time, DateTime };

struct NumberFormat {
  NumberFormatKind kind = NumberFormatKind::General;
  int decimals = 0;  // Fixed only
};

// A format by its built-in id (0..163) or by its format code.
NumberFormat BuiltinNumberFormat(int id);
NumberFormat NumberFormatFromCode(std::string_view code);

// The text a cell shows for `value` in that format. Numbers a date format
// cannot show (negative, past 9999) come out as General.
std::string DisplayNumber(double value, const NumberFormat& format, bool date1904);

// The serial date of an ISO 8601 date or date and time ("2024-01-05T07:08:09"),
// as cells of type "d" hold them.
std::optional<double> SerialFromIsoDate(std::string_view iso);

}  // namespace tarvin
