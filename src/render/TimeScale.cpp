#include "render/TimeScale.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/state/LoggerState.h"

namespace tarvin::render {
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

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
}

std::int64_t DayStartSeconds(const TimeStamp& stamp) {
  const unsigned month = static_cast<unsigned>(Field(stamp, 4, 2));
  const unsigned day = static_cast<unsigned>(Field(stamp, 6, 2));
  return DaysFromCivil(Field(stamp, 0, 4), month == 0 ? 1 : month, day == 0 ? 1 : day) * SecondsPerDay;
}

std::int64_t SecondsOfDay(const TimeStamp& stamp) {
  if constexpr (std::endian::native == std::endian::little) {
    // The eight characters "ddhhmmss" read as one word: a time axis reads
    // every reading's stamp at every redraw, and this is most of the cost.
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

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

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

int FirstReadingAtOrAfter(const LoggerState& state, std::int64_t seconds) {
  int low = 0;
  int high = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  while (low < high) {
    const int middle = low + (high - low) / 2;
    if (StampSeconds(state.ReadingTimes[static_cast<std::size_t>(middle)]) < seconds) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

QString SecondsTime(std::int64_t seconds) {
  const std::int64_t inDay = seconds - FloorDiv(seconds, SecondsPerDay) * SecondsPerDay;
  return QString::asprintf("%02d:%02d:%02d", static_cast<int>(inDay / 3600), static_cast<int>(inDay / 60 % 60),
                           static_cast<int>(inDay % 60));
}

QString SecondsDate(std::int64_t seconds) {
  std::int64_t y = 0;
  unsigned m = 0;
  unsigned d = 0;
  CivilFromDays(FloorDiv(seconds, SecondsPerDay), y, m, d);
  return QString::asprintf("%04d-%02d-%02d", static_cast<int>(y), m, d);
}

}  // namespace tarvin::render
