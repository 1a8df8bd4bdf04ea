// Seconds of a reading's stamp, read a word at a time where the stamp holds
// digits and a character at a time where it does not.
#include "core/state/StampSeconds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

namespace tarvin {
namespace {

// Text beyond the stamp's length is cut off, and a shorter text leaves zero bytes at the end,
// because the stamp starts out zeroed.
TimeStamp Stamp(const std::string& text) {
  TimeStamp stamp{};
  std::copy_n(text.begin(), std::min(text.size(), stamp.size()), stamp.begin());
  return stamp;
}

TEST(StampSeconds, StampSecondsCountEveryTimeOfDay) {
  std::mt19937 random(19);
  const std::int64_t midnight = StampSeconds(Stamp("20240229000000"));
  // One series takes all 2000 stamps, which jump back and forth within the day, so anything it
  // carried over wrongly from an earlier stamp would show.
  StampSecondsSeries series;
  for (int n = 0; n < 2000; ++n) {
    const int h = static_cast<int>(random() % 24), m = static_cast<int>(random() % 60), s = static_cast<int>(random() % 60);
    char text[16];
    std::snprintf(text, sizeof text, "20240229%02d%02d%02d", h, m, s);
    const std::int64_t expected = midnight + h * 3600 + m * 60 + s;
    EXPECT_EQ(StampSeconds(Stamp(text)), expected) << text;
    EXPECT_EQ(series(Stamp(text)), expected) << text;
  }
  // 2024 is a leap year, so 1 March follows 29 February directly.
  EXPECT_EQ(StampSeconds(Stamp("20240301000000")) - midnight, 86400);
}

// Only the unreadable character loses its value and its neighbours keep their places: \xff then
// 12030 reads as hour 01, minute 20, second 30. The characters / and : sit just outside the digits
// in ASCII.
TEST(StampSeconds, CharactersThatAreNotDigitsCountAsZero) {
  const std::int64_t midnight = StampSeconds(Stamp("20240229000000"));
  const struct {
    const char* stamp;
    std::int64_t seconds;
  } cases[] = {
      {"20240229:2:0:9", 2 * 3600 + 9},
      {"202402291230 5", 12 * 3600 + 30 * 60 + 5},
      {"20240229\xff" "12030", 1 * 3600 + 20 * 60 + 30},
      {"2024022912/0?0", 12 * 3600},
  };
  for (const auto& c : cases) EXPECT_EQ(StampSeconds(Stamp(c.stamp)) - midnight, c.seconds) << c.stamp;
}

}  // namespace
}  // namespace tarvin
