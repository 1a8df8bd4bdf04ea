/*
 * Turns a cell's number into the text a reader of the workbook needs, and an ISO date into a
 * serial number. Either lookup, by built-in id or by format code, reduces a number format to a
 * kind and a count of decimals. DisplayNumber then writes the value as a plain number or splits it
 * as a serial into date and time parts. Whatever has no clear kind is treated as General, so an
 * unusual format still yields a readable number.
 */
#include "core/export/NumberFormat.h"

#include <charconv>
#include <cmath>

#include "core/export/ExcelSerialDate.h"

namespace tarvin {
namespace {

NumberFormat Fixed(int decimals) { return {NumberFormatKind::Fixed, decimals}; }

// The first section of a format code with quoted texts, escaped characters,
// padding and fill characters and bracketed colours or locales taken out;
// elapsed-time brackets ([h], [mm], [ss]) keep their letters. Lower case.
std::string Essentials(std::string_view code) {
  // For example, [Red]"Total "0.00;-0 comes out as 0.00: the colour and the quoted text are
  // skipped and the semicolon ends the first section.
  std::string out;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == ';') break;
    if (c == '"') {
      const std::size_t close = code.find('"', i + 1);
      // An unclosed quote or bracket ends the scan, and what was gathered before it still counts.
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      // The character after the mark goes too, so an escaped \d is not taken for a day.
      ++i;
    } else if (c == '[') {
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) break;
      const std::string_view inside = code.substr(i + 1, close - i - 1);
      // [h]:mm becomes h:mm and is recognised as a time, while a colour or locale in brackets adds
      // nothing.
      if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) out += inside;
      i = close;
    } else {
      out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
  }
  return out;
}

std::string GeneralText(double value) {
  // to_chars would write infinities and NaN as words, so they become empty text here.
  if (!std::isfinite(value)) return {};
  // As printf's "%.15g" writes it, for a fraction of the cost.
  char text[64];
  // Fifteen significant digits hide binary rounding: 0.1 + 0.2 comes out as 0.3.
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
  return std::string(text, result.ptr);
}

std::string FixedText(double value, int decimals) {
  // The largest double has 309 digits before the point, so the buffer holds those and dozens of
  // decimals. A format code asking for more than fits makes to_chars fail, and the General text is
  // used instead.
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc{}) return GeneralText(value);
  return std::string(text, result.ptr);
}

int Digits(std::string_view text, std::size_t first, std::size_t count) {
  // Text that is too short gives -1 just as a non-digit does, so callers may ask for digits before
  // checking the length.
  if (first + count > text.size()) return -1;
  int value = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

NumberFormat BuiltinNumberFormat(int id) {
  switch (id) {
    case 1: case 3: case 5: case 6: case 37: case 38: case 41: case 42: return Fixed(0);
    case 2: case 4: case 7: case 8: case 39: case 40: case 43: case 44: return Fixed(2);
    case 14: case 15: case 16: case 17: return {NumberFormatKind::Date};
    case 18: case 19: case 20: case 21: case 45: case 46: case 47: return {NumberFormatKind::Time};
    case 22: return {NumberFormatKind::DateTime};
    default: break;
  }
  // The East Asian built-in formats are all dates.
  if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return {NumberFormatKind::Date};
  // Other ids, such as percent (9, 10), scientific (11) and fractions (12, 13), stay General and
  // show the stored value.
  return {};
}

NumberFormat NumberFormatFromCode(std::string_view code) {
  const std::string essentials = Essentials(code);
  if (essentials.empty() || essentials.find("general") != std::string::npos) return {};
  // The letter m may mean months or minutes, so the other letters decide first: mm:ss is a time
  // because of its s, yyyy-mm a date because of its y.
  const bool date = essentials.find_first_of("yd") != std::string::npos;
  const bool time = essentials.find_first_of("hs") != std::string::npos || essentials.find("am/pm") != std::string::npos;
  if (date && time) return {NumberFormatKind::DateTime};
  if (date) return {NumberFormatKind::Date};
  if (time) return {NumberFormatKind::Time};
  if (essentials.find('m') != std::string::npos) return {NumberFormatKind::Date};  // month names alone
  // Percent, scientific and fraction formats stay General, so 0.25 under 0% is given as 0.25 and
  // not as a rounded 25%.
  if (essentials.find_first_of("0#?") == std::string::npos || essentials.find_first_of("e%/") != std::string::npos) {
    return {};
  }
  const std::size_t point = essentials.find('.');
  int decimals = 0;
  if (point != std::string::npos) {
    // Counts the placeholders directly after the first point: #,##0.00 gives 2, and a format
    // without a point gives 0.
    for (std::size_t i = point + 1; i < essentials.size() && std::string_view("0#?").find(essentials[i]) != std::string_view::npos; ++i) {
      ++decimals;
    }
  }
  return Fixed(decimals);
}

std::string DisplayNumber(double value, const NumberFormat& format, bool date1904) {
  switch (format.kind) {
    case NumberFormatKind::General: return GeneralText(value);
    case NumberFormatKind::Fixed: return FixedText(value, format.decimals);
    case NumberFormatKind::Date:
    case NumberFormatKind::Time:
    case NumberFormatKind::DateTime: break;
  }
  const std::optional<SerialParts> parts = SplitSerial(value, date1904);
  if (!parts) return GeneralText(value);
  if (format.kind == NumberFormatKind::Date) return DateText(parts->date);
  if (format.kind == NumberFormatKind::Time) return TimeText(parts->seconds);
  return DateText(parts->date) + " " + TimeText(parts->seconds);
}

std::optional<double> SerialFromIsoDate(std::string_view iso) {
  const CivilDate date{Digits(iso, 0, 4), Digits(iso, 5, 2), Digits(iso, 8, 2)};
  // The length is tested first, so the positions after it exist when they are read.
  if (iso.size() < 10 || iso[4] != '-' || iso[7] != '-' || date.year < 1900 || !IsValidDate(date)) {
    return std::nullopt;
  }
  double serial = static_cast<double>(SerialFromDate(date));
  // Text after the date counts only from a T with a full hh:mm:ss; anything after the seconds is
  // not read.
  if (iso.size() >= 19 && iso[10] == 'T') {
    const int hour = Digits(iso, 11, 2);
    const int minute = Digits(iso, 14, 2);
    const int second = Digits(iso, 17, 2);
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    // The time is a fraction of a day: 07:08:09 is 25689 seconds, which adds about 0.2973.
    serial += (hour * 3600 + minute * 60 + second) / 86400.0;
  }
  return serial;
}

}  // namespace tarvin
