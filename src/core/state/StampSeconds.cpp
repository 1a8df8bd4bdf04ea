#include "core/state/StampSeconds.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace tarvin {
namespace {

constexpr std::int64_t SecondsPerDay = 86400;

int Field(const TimeStamp& stamp, int first, int count) {
  int value = 0;
  for (int i = first; i < first + count; ++i) {
    const unsigned digit = static_cast<unsigned char>(stamp[static_cast<std::size_t>(i)]) - unsigned{'0'};
    value = value * 10 + static_cast<int>(digit < 10 ? digit : 0);
  }
  return value;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::int64_t DayStartSeconds(const TimeStamp& stamp) {
  const unsigned month = static_cast<unsigned>(Field(stamp, 4, 2));
  const unsigned day = static_cast<unsigned>(Field(stamp, 6, 2));
  return DaysFromCivil(Field(stamp, 0, 4), month == 0 ? 1 : month, day == 0 ? 1 : day) * SecondsPerDay;
}

std::int64_t SecondsOfDay(const TimeStamp& stamp) {
  if constexpr (std::endian::native == std::endian::little) {
    // The eight characters "ddhhmmss" read as one word: this is most of the
    // cost of reading a long series of stamps.
    std::uint64_t word = 0;
    std::memcpy(&word, stamp.data() + 6, sizeof word);
    constexpr std::uint64_t Zeros = 0x3030303030303030u;
    constexpr std::uint64_t HighNibbles = 0xF0F0F0F0F0F0F0F0u;
    const std::uint64_t digits = word - Zeros;
    const bool allDigits = (word & HighNibbles) == Zeros && ((digits + 0x0606060606060606u) & HighNibbles) == 0;
    if (allDigits) {
      // Byte 2k becomes ten times its digit plus the next one: dd, hh, mm, ss.
      const std::uint64_t pairs = digits * 10 + (digits >> 8);
      const auto pair = [&](int k) { return static_cast<std::int64_t>((pairs >> (16 * k)) & 0xFF); };
      return pair(1) * 3600 + pair(2) * 60 + pair(3);
    }
  }
  return Field(stamp, 8, 2) * 3600 + Field(stamp, 10, 2) * 60 + Field(stamp, 12, 2);
}

}  // namespace

std::int64_t StampSeconds(const TimeStamp& stamp) { return DayStartSeconds(stamp) + SecondsOfDay(stamp); }

std::int64_t StampSecondsSeries::operator()(const TimeStamp& stamp) {
  if (!known_ || std::memcmp(date_.data(), stamp.data(), date_.size()) != 0) {
    std::copy_n(stamp.begin(), date_.size(), date_.begin());
    dayStart_ = DayStartSeconds(stamp);
    known_ = true;
  }
  return dayStart_ + SecondsOfDay(stamp);
}

}  // namespace tarvin
