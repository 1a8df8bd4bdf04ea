/*
 * Checks that a date text and a time text are joined into one stamp of 14 digits, and that a
 * failure names the half that is wrong.
 */
#include "core/export/ReadingTimeText.h"

#include <gtest/gtest.h>

namespace tarvin {
namespace {

TEST(ReadingTimeTextTest, DatesWithDashesOrSlashesAndTimesOfTheDay) {
  struct Case {
    const char* date;
    const char* time;
    ReadingTimeError error;
    const char* stamp;
  };
  // A time of day attached to the date is passed over in favour of the separate time text, and
  // missing seconds count as 00. February 29 is accepted for 2024 but not for 2023.
  const Case cases[] = {
      {"2024/1/5", "7:08:09", ReadingTimeError::None, "20240105070809"},
      {"2024-01-05", "23:59:59", ReadingTimeError::None, "20240105235959"},
      {" 2024-1-5 ", "07:08", ReadingTimeError::None, "20240105070800"},
      {"2024-01-05 10:00:00", "07:08:09", ReadingTimeError::None, "20240105070809"},
      {"2024-02-29", "0:0:0", ReadingTimeError::None, "20240229000000"},
      {"2023-02-29", "00:00:00", ReadingTimeError::Date, nullptr},
      {"2024-13-01", "00:00:00", ReadingTimeError::Date, nullptr},
      {"2024/01", "00:00:00", ReadingTimeError::Date, nullptr},
      {"2024-01-05-01", "00:00:00", ReadingTimeError::Date, nullptr},
      {"20240105", "00:00:00", ReadingTimeError::Date, nullptr},
      {"", "00:00:00", ReadingTimeError::Date, nullptr},
      {"2024-01-05", "25:61:00", ReadingTimeError::Time, nullptr},
      {"2024-01-05", "7", ReadingTimeError::Time, nullptr},
      {"2024-01-05", "07:08:09 PM", ReadingTimeError::Time, nullptr},
      {"2024-01-05", "07:08:09.5", ReadingTimeError::Time, nullptr},
  };
  for (const Case& c : cases) {
    TimeStamp stamp{};
    EXPECT_EQ(ParseReadingTime(c.date, c.time, stamp), c.error) << c.date << " " << c.time;
    // The stamp is compared only for good input, with its size given because it is a plain run of
    // digits.
    if (c.stamp != nullptr) {
      EXPECT_EQ(std::string(stamp.data(), stamp.size()), c.stamp);
    }
  }
}

}  // namespace
}  // namespace tarvin
