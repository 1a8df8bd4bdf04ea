/*
 * Checks the texts of single data list cells and then the rows, headers and widths built around
 * them. A row has three fixed columns, SN, DATE and TIME, followed by one for each channel, up to
 * eight. RecomputeGraphStatistics runs on each state before its columns are asked for.
 */
#include <gtest/gtest.h>

#include "core/view/DataListCells.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "support/ReadingsFixture.h"

namespace tarvin {
namespace {

struct ValueCase {
  float value;
  std::int32_t decimals;
  const char* plain;
  const char* excel;
};

TEST(DataListCells, ValueTextsInBothCommaForms) {
  // The plain form is padded on the left to six characters and never cut; the Excel form has a
  // leading tab, a decimal comma and no padding. Without decimals there is no padding either, and
  // 7 decimals is treated like 0. -5.25 is an exact tie and rounds to the even digit, -5.2.
  const ValueCase cases[] = {
      {23.45f, 2, " 23.45", "\t23,45"},
      {23.456f, 3, "23.456", "\t23,456"},
      {-5.25f, 1, "  -5.2", "\t-5,2"},
      {1234.5f, 1, "1234.5", "\t1234,5"},
      {12.6f, 0, "13", "\t13"},
      {12.6f, 7, "13", "\t13"},
      {-0.04f, 1, "  -0.0", "\t-0,0"},
      {123456.78f, 2, "123456.78", "\t123456,78"},
  };
  for (const ValueCase& c : cases) {
    EXPECT_EQ(ValueCell(c.value, c.decimals, false), c.plain) << c.value << " /" << c.decimals;
    EXPECT_EQ(ValueCell(c.value, c.decimals, true), c.excel) << c.value << " /" << c.decimals;
  }
}

TEST(DataListCells, HugeAndNonNumericValuesDoNotOverflow) {
  // 39 digits before the point, the point and 3 decimals make 43 characters, far beyond the usual
  // width of six.
  EXPECT_EQ(ValueCell(3.0e38f, 3, false).size(), 43u);
  EXPECT_EQ(ValueCell(std::numeric_limits<float>::infinity(), 2, true), "\tinf");
  EXPECT_EQ(ValueCell(std::numeric_limits<float>::quiet_NaN(), 1, false), "   nan");
}

TEST(DataListCells, RowsColumnsAndHiddenChannels) {
  auto state = StateWithReadings({0, 1, 0, 0}, {{21.5f, 55.25f, 1.0f, 2.0f}, {22.0f, 56.0f, 3.0f, 4.0f}});
  state->Decimals[1] = 2;
  // A hidden channel keeps its column with an empty text, so the channels behind it do not shift:
  // 3 + 4 columns remain 7.
  state->ChannelShown[2] = 0;
  RecomputeGraphStatistics(*state);
  EXPECT_EQ(DataListColumnCount(*state), 7);
  EXPECT_EQ(DataListRow(*state, 1),
            (std::vector<std::string>{"2", "2024-01-01", "12:01:00", "  22.0", " 56.00", "", "   4.0"}));
  state->ExcelComma = 1;
  EXPECT_EQ(DataListRow(*state, 0),
            (std::vector<std::string>{"1", "2024-01-01", "12:00:00", "\t21,5", "\t55,25", "", "\t2,0"}));
  EXPECT_TRUE(DataListRow(*state, 2).empty());
  EXPECT_TRUE(DataListRow(*state, -1).empty());
  EXPECT_EQ(ChannelCell(*state, 0, 4), "") << "channel beyond the count";
}

TEST(DataListCells, HeadersAndWidths) {
  auto state = StateWithReadings({0, 1}, {{1.0f, 2.0f}});
  RecomputeGraphStatistics(*state);
  const char* headers[] = {"SN", "DATE", "TIME", "Temp(oC)", "Humi(%RH)"};
  const int widths[] = {50, 80, 70, 60, 60};
  ASSERT_EQ(DataListColumnCount(*state), 5);
  for (int column = 0; column < 5; ++column) {
    EXPECT_EQ(DataListColumnHeader(*state, column), headers[column]);
    EXPECT_EQ(DataListColumnWidth(column), widths[column]);
  }
  EXPECT_EQ(DataListColumnHeader(*state, 11), "");
}

TEST(DataListCells, EightChannelsFillElevenColumnsAndNoMore) {
  auto state = StateWithReadings(std::vector<std::uint8_t>(8, 0), {std::vector<float>(8, 1.0f)});
  RecomputeGraphStatistics(*state);
  EXPECT_EQ(DataListColumnCount(*state), 11);
  // A count beyond the eight possible channels must not widen the list or make a row read past
  // them.
  state->Statistics.headerChannelCount = 50;
  EXPECT_EQ(DataListColumnCount(*state), 11);
  EXPECT_EQ(DataListRow(*state, 0).size(), 11u);
}

TEST(DataListCells, DateAndTimeFromTheStampDigits) {
  // Fourteen digit characters without separators or a closing zero: year, month, day, hour,
  // minute, second.
  const TimeStamp stamp = {'2', '0', '2', '4', '0', '1', '0', '1', '1', '2', '3', '4', '5', '6'};
  EXPECT_EQ(DateCell(stamp), "2024-01-01");
  EXPECT_EQ(TimeCell(stamp), "12:34:56");
  EXPECT_EQ(SequenceCell(0), "1");
  EXPECT_EQ(SequenceCell(139999), "140000");
}

}  // namespace
}  // namespace tarvin
