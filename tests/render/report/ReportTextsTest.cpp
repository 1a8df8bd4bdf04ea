/*
 * Checks the texts and table columns of a report. Finite readings are compared with what the C
 * library prints, through a helper that picks the format, and the other results with literal
 * values. Each test builds its own input, so the tests share no state and can run in any order.
 */
#include "render/report/ReportTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>

#include "core/state/LoggerState.h"
#include "render/report/TableColumns.h"

namespace tarvin::render {
namespace {

std::string Printf(float value, int decimals) {
  // Counts other than 1, 2 and 3 print no decimals, which is why 4 and -1 are tested too. The
  // width of 3 pads short results: 5 without decimals becomes two spaces and a 5.
  const char* format = decimals == 3 ? "%3.3f" : decimals == 2 ? "%3.2f" : decimals == 1 ? "%3.1f" : "%3.0f";
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, format, static_cast<double>(value));
  return buffer;
}

TEST(ReportTexts, ValuesPrintAsPrintfWithTheChannelsDecimals) {
  // 2.5, 3.5 and 0.125 are exact in binary, so they show ties going to the even digit: 2, 4 and,
  // with two decimals, 0.12.
  const float values[] = {0.0f,    -0.0f,  5.0f,     -5.0f,       21.55f,   0.125f,      -40.0f,
                          2.5f,    3.5f,   99999.9f, 1234567.8f, 1e-7f,    -1e-7f,      0.0005f,
                          1e20f,   -3.4e38f, std::numeric_limits<float>::max(), 7.25f};
  for (const int decimals : {0, 1, 2, 3, 4, -1}) {
    for (const float value : values) {
      EXPECT_EQ(ReportValueText(value, decimals), Printf(value, decimals)) << value << " with " << decimals;
    }
  }
}

TEST(ReportTexts, NanAndInfinitiesPrintAsWords) {
  EXPECT_EQ(ReportValueText(std::nanf(""), 1), "nan");
  // printf may print the sign of a negative NaN, so the expected text is a literal here.
  EXPECT_EQ(ReportValueText(-std::nanf(""), 2), "nan");
  EXPECT_EQ(ReportValueText(std::numeric_limits<float>::infinity(), 3), "inf");
  EXPECT_EQ(ReportValueText(-std::numeric_limits<float>::infinity(), 0), "-inf");
}

TEST(ReportTexts, TimeStampsPrintWithSeparatorsAndDamagedBytesAsQuestionMarks) {
  const TimeStamp good{'2', '0', '2', '4', '0', '3', '0', '5', '1', '4', '0', '7', '5', '9'};
  std::string text;
  AppendReportTime(text, good);
  EXPECT_EQ(text, "2024-03-05 14:07:59");
  TimeStamp damaged = good;
  // A zero byte and one above 0x7F, in the first and last digit: each becomes one question mark
  // and the separators keep their places.
  damaged[0] = '\0';
  damaged[13] = '\xC8';
  text.clear();
  AppendReportTime(text, damaged);
  EXPECT_EQ(text, "?024-03-05 14:07:5?");
}

TEST(ReportTexts, StatisticLinesJoinTheChannelsWithTheirUnits) {
  auto state = std::make_unique<LoggerState>();
  state->ChannelCount = 2;
  state->Decimals = {1, 1};
  state->UnitText[0] = "oC";
  state->UnitText[1] = "%RH";
  state->Statistics.minimum = {21.5f, 48.0f};
  state->Statistics.maximum = {25.25f, 60.0f};
  state->Statistics.average = {std::nanf(""), 50.0f};
  EXPECT_EQ(ReportStatisticLine(*state, ReportStatistic::Minimum), "21.5(oC)/48.0(%RH)");
  // 25.25 is an exact tie, so one decimal gives 25.2.
  EXPECT_EQ(ReportStatisticLine(*state, ReportStatistic::Maximum), "25.2(oC)/60.0(%RH)");
  EXPECT_EQ(ReportStatisticLine(*state, ReportStatistic::Mean), "nan(oC)/50.0(%RH)");
}

TEST(TableColumns, WidthsByChannelCountFillTheTable) {
  const struct {
    int channels;
    ColumnShares shares;
  } cases[] = {{1, {30, 40, 30}}, {2, {20, 30, 25}}, {3, {15, 25, 20}}, {4, {15, 25, 15}},
               {5, {15, 25, 12}}, {6, {15, 25, 10}}, {7, {10, 20, 10}}, {8, {8, 28, 8}}};
  for (const auto& c : cases) {
    const ColumnShares shares = ColumnSharesFor(c.channels);
    EXPECT_EQ(shares.sequence, c.shares.sequence) << c.channels;
    EXPECT_EQ(shares.time, c.shares.time) << c.channels;
    EXPECT_EQ(shares.channel, c.shares.channel) << c.channels;
    EXPECT_DOUBLE_EQ(shares.sequence + shares.time + c.channels * shares.channel, 100.0) << c.channels;
    const std::vector<double> edges = ColumnEdges(c.channels, 50, 545);
    // One left edge plus a right edge for each of the channels + 2 columns. With one channel the
    // first column is 495 * 30 / 100 = 148.5 wide.
    ASSERT_EQ(edges.size(), static_cast<std::size_t>(c.channels + 3));
    EXPECT_DOUBLE_EQ(edges[1] - edges[0], 495 * shares.sequence / 100);
    EXPECT_DOUBLE_EQ(edges.back(), 545);
  }
}

}  // namespace
}  // namespace tarvin::render
