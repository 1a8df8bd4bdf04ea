/*
 * Checks the packed 32-bit log time in both directions, and its 14-digit text form. Words are put
 * together here by shifts alone, independently of the encoder under test, and one table drives
 * decoding, formatting and encoding. Further tests pin the byte order, short input, and fields too
 * large for their bits or digits.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/operations/LogTime.h"

namespace tarvin {
namespace {

std::string Text(const TimeStamp& stamp) { return std::string(stamp.begin(), stamp.end()); }

// `stamp` serves twice, as the expected text and as the label that tells which case failed.
struct PackedCase {
  std::uint32_t word;
  LogTimeFields fields;
  const char* stamp;
};

// Words assembled by hand from the bit layout.
constexpr std::uint32_t Word(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                             unsigned second) {
  // The year counts from 2000 in the top six bits. Nothing is masked, so arguments must fit their
  // widths; the table therefore writes 99 & 63, which is 35 and decodes as 2035.
  return year << 26 | month << 22 | day << 17 | hour << 12 | minute << 6 | second;
}

TEST(PackedLogTime, DecodesEachField) {
  const PackedCase cases[] = {
      {Word(24, 3, 5, 14, 7, 59), {2024, 3, 5, 14, 7, 59}, "20240305140759"},
      {Word(24, 1, 1, 12, 34, 56), {2024, 1, 1, 12, 34, 56}, "20240101123456"},
      {0, {2000, 0, 0, 0, 0, 0}, "20000000000000"},
      // Every field at its largest: out-of-range values come through as they are.
      {0xFFFFFFFFu, {2063, 15, 31, 31, 63, 63}, "20631531316363"},
      {Word(99 & 63, 12, 31, 23, 59, 59), {2035, 12, 31, 23, 59, 59}, "20351231235959"},
  };
  for (const PackedCase& c : cases) {
    const LogTimeFields f = DecodePackedLogTime(c.word);
    EXPECT_EQ(f.year, c.fields.year) << c.stamp;
    EXPECT_EQ(f.month, c.fields.month) << c.stamp;
    EXPECT_EQ(f.day, c.fields.day) << c.stamp;
    EXPECT_EQ(f.hour, c.fields.hour) << c.stamp;
    EXPECT_EQ(f.minute, c.fields.minute) << c.stamp;
    EXPECT_EQ(f.second, c.fields.second) << c.stamp;
    EXPECT_EQ(Text(PackedLogTimeStamp(c.word)), c.stamp);
    EXPECT_EQ(EncodePackedLogTime(c.fields), c.word) << c.stamp;
  }
}

TEST(PackedLogTime, ReadsLittleEndianAndRefusesShortInput) {
  const std::uint32_t word = Word(24, 3, 5, 14, 7, 59);
  // The fifth byte, 0xEE, must not affect the result: only the first four bytes are read, lowest
  // first.
  const std::array<std::uint8_t, 5> bytes = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                              static_cast<std::uint8_t>(word >> 16),
                                              static_cast<std::uint8_t>(word >> 24), 0xEE};
  EXPECT_EQ(ReadPackedLogTime(bytes), word);
  // Three bytes give 0, the same word that decodes to 2000-00-00, so callers cannot tell short
  // input from a zero word by the result.
  EXPECT_EQ(ReadPackedLogTime(std::span(bytes).first(3)), 0u);
}

TEST(PackedLogTime, EncoderMasksFieldsToTheirWidths) {
  // Minute 64 does not spill into the hour; year 1999 keeps the low six bits of -1.
  EXPECT_EQ(EncodePackedLogTime({2024, 1, 1, 0, 64, 0}), Word(24, 1, 1, 0, 0, 0));
  EXPECT_EQ(EncodePackedLogTime({1999, 0, 0, 0, 0, 0}), Word(63, 0, 0, 0, 0, 0));
}

TEST(PackedLogTime, FormatKeepsFourteenDigitsForAnyFields) {
  // Oversized fields keep their last two digits and a negative one becomes 00: 2124 prints as
  // 2024, month 123 as 23, day -1 as 00. The text thus stays 14 characters long.
  EXPECT_EQ(Text(FormatLogTime({2124, 123, -1, 7, 8, 9})), "20242300070809");
}

}  // namespace
}  // namespace tarvin
