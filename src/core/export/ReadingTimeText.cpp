/*
 * Builds a 14-digit stamp from a date cell and a time cell: 2024/1/5 with 7:08 gives
 * 20240105070800. Both cells are split and range-checked before a digit is written, so a refused
 * reading leaves the caller's stamp as it was.
 */
#include "core/export/ReadingTimeText.h"

#include <array>

#include "core/export/ExcelSerialDate.h"
#include "core/export/PaddedDigits.h"

namespace tarvin {
namespace {

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Splits `text` at `separator` into exactly `count` parts of 1..maxDigits
// digits each (the first part may have up to firstDigits).
template <std::size_t Count>
bool SplitNumbers(std::string_view text, char separator, std::size_t minimum, std::size_t firstDigits,
                  std::size_t maxDigits, std::array<int, Count>& numbers) {
  // Parts that are absent stay 0, which is how a time without seconds gets 00.
  numbers.fill(0);
  std::size_t part = 0;
  for (;;) {
    const std::size_t end = text.find(separator);
    const std::string_view digits = text.substr(0, end);
    const std::size_t limit = part == 0 ? firstDigits : maxDigits;
    // Testing the part count here keeps the write below inside the array. The digit limit keeps
    // the value from overflowing, and a trailing separator is refused because it leaves an empty
    // part.
    if (part == Count || digits.empty() || digits.size() > limit) return false;
    int value = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    numbers[part++] = value;
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return part >= minimum;
}

}  // namespace

ReadingTimeError ParseReadingTime(std::string_view date, std::string_view time, TimeStamp& stamp) {
  date = Trimmed(date);
  // With no space, find gives npos and substr keeps the whole text.
  date = date.substr(0, date.find(' '));
  const char separator = date.find('-') != std::string_view::npos ? '-' : '/';
  std::array<int, 3> ymd{};
  if (!SplitNumbers(date, separator, 3, 4, 2, ymd) || ymd[0] < 1 || !IsValidDate({ymd[0], ymd[1], ymd[2]})) {
    return ReadingTimeError::Date;
  }
  std::array<int, 3> hms{};
  // Only upper bounds need a test, as a minus sign is already refused as a non-digit.
  if (!SplitNumbers(Trimmed(time), ':', 2, 2, 2, hms) || hms[0] > 23 || hms[1] > 59 || hms[2] > 59) {
    return ReadingTimeError::Time;
  }
  // Each part is checked above to fit its digits.
  char* out = stamp.data();
  PaddedDigits(out, ymd[0], 4);
  PaddedDigits(out + 4, ymd[1], 2);
  PaddedDigits(out + 6, ymd[2], 2);
  PaddedDigits(out + 8, hms[0], 2);
  PaddedDigits(out + 10, hms[1], 2);
  PaddedDigits(out + 12, hms[2], 2);
  return ReadingTimeError::None;
}

}  // namespace tarvin
