/*
 * Checks how spreadsheet numbers are shown once their format code or built-in id has been reduced
 * to a number format. Dates and times come out in one fixed form whatever order the code asks for.
 */
#include "core/export/NumberFormat.h"

#include <gtest/gtest.h>

namespace tarvin {
namespace {

TEST(NumberFormatTest, FormatCodesAreShownYearFirstOrWithTheirDecimals) {
  struct Case {
    const char* code;
    double value;
    const char* shown;
  };
  // Whole days count as the date and the fraction as the time: 0.75 of a day is 18:00:00. The 1.5
  // under [h] loses its full day, and the negative date stays a plain number.
  const Case cases[] = {
      {"General", 23.456, "23.456"},
      {"0.00", 23.456, "23.46"},
      {"#,##0.0", 12345.67, "12345.7"},
      {"0", -0.4, "-0"},
      {"dd/mm/yyyy", 45296, "2024-01-05"},
      {"[$-804]yyyy\"年\"m\"月\"d\"日\"", 45296, "2024-01-05"},
      {"mmm-yy", 45296, "2024-01-05"},
      {"hh:mm:ss", 0.297326388888889, "07:08:09"},
      {"[h]:mm:ss", 1.5, "12:00:00"},
      {"h:mm AM/PM", 0.75, "18:00:00"},
      {"yyyy-mm-dd hh:mm", 45296.5, "2024-01-05 12:00:00"},
      {"dd/mm/yyyy", -1, "-1"},
      {"0.00E+00", 1234.5, "1234.5"},
      {"0%", 0.5, "0.5"},
      {"@", 7, "7"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DisplayNumber(c.value, NumberFormatFromCode(c.code), false), c.shown) << c.code;
  }
}

TEST(NumberFormatTest, BuiltInIdsIncludeTheDateAndTimeFormats) {
  EXPECT_EQ(DisplayNumber(45296, BuiltinNumberFormat(14), false), "2024-01-05");
  EXPECT_EQ(DisplayNumber(45296, BuiltinNumberFormat(31), false), "2024-01-05");  // East Asian date
  EXPECT_EQ(DisplayNumber(0.5, BuiltinNumberFormat(20), false), "12:00:00");
  EXPECT_EQ(DisplayNumber(45296.25, BuiltinNumberFormat(22), false), "2024-01-05 06:00:00");
  EXPECT_EQ(DisplayNumber(2.5, BuiltinNumberFormat(2), false), "2.50");
  EXPECT_EQ(DisplayNumber(2.5, BuiltinNumberFormat(0), false), "2.5");
  // The last argument selects the 1904 date system, where day 0 is 1904-01-01.
  EXPECT_EQ(DisplayNumber(0, BuiltinNumberFormat(14), true), "1904-01-01");
}

}  // namespace
}  // namespace tarvin
