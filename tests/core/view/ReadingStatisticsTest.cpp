/*
 * Checks ComputeReadingStatistics against figures worked out by hand: mean, spread, extremes and
 * mean kinetic temperature of a channel, excursions beyond optional limits, and gaps between
 * stamps. The fixture spaces readings one minute apart, and SetStamp moves single stamps where
 * uneven times matter. The last test covers single, empty, backward-running and non-numeric
 * series.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/view/ReadingStatistics.h"
#include "support/ReadingsFixture.h"

namespace tarvin {
namespace {

// Copies exactly TimeStampLength bytes without looking for a terminator, so the text must be at
// least that long.
void SetStamp(LoggerState& state, std::size_t index, const char* stamp) {
  std::memcpy(state.ReadingTimes[index].data(), stamp, TimeStampLength);
}

TEST(ReadingStatisticsTest, SpreadAndMeanKineticTemperatureMatchHandFigures) {
  // 20 °C and 30 °C half the time each: MKT 26.26 °C; population stddev 5.
  auto state = StateWithReadings({KindTemperature, KindHumidity}, {{20, 40}, {30, 60}, {20, 40}, {30, 60}});
  const ReadingStatistics stats = ComputeReadingStatistics(*state, {});
  ASSERT_EQ(stats.channels.size(), 2u);
  EXPECT_DOUBLE_EQ(stats.channels[0].mean, 25);
  // Every reading lies 5 away from the mean of 25, so dividing by the count gives exactly 5;
  // dividing by one less would give about 5.77.
  EXPECT_DOUBLE_EQ(stats.channels[0].standardDeviation, 5);
  EXPECT_EQ(stats.channels[0].minimum, 20);
  EXPECT_EQ(stats.channels[0].maximum, 30);
  ASSERT_TRUE(stats.channels[0].meanKineticTemperature);
  // Warm readings weigh more in the kinetic mean, which is why it lies above the plain mean of 25.
  EXPECT_NEAR(*stats.channels[0].meanKineticTemperature, 26.26, 0.005);
  EXPECT_FALSE(stats.channels[1].meanKineticTemperature) << "humidity has no kinetic temperature";
}

TEST(ReadingStatisticsTest, MeanKineticTemperatureOfAConstantIsThatConstantInAnyUnit) {
  auto celsius = StateWithReadings({KindTemperature}, {{5}, {5}, {5}});
  auto fahrenheit = StateWithReadings({KindFahrenheit}, {{41}, {41}});
  EXPECT_NEAR(*ComputeReadingStatistics(*celsius, {}).channels[0].meanKineticTemperature, 5, 1e-9);
  // The formula needs absolute temperature, so 41 °F has to go to kelvin and come back as 41 in
  // the channel's own unit.
  EXPECT_NEAR(*ComputeReadingStatistics(*fahrenheit, {}).channels[0].meanKineticTemperature, 41, 1e-9);
  StatisticsOptions steeper;
  steeper.activationOverGasConstant = ActivationOverGasConstant(83.144626);
  // The argument is in kJ/mol: 83144.626 J/mol over the gas constant 8.3144626 J/(mol K) is 10000
  // K.
  EXPECT_NEAR(steeper.activationOverGasConstant, 10000, 0.01);
}

TEST(ReadingStatisticsTest, ExcursionsRunFromTheFirstReadingOutToTheFirstBackIn) {
  // One minute apart: 5, 9, 10, 5, 1, 5, 9 with limits 2..8.
  auto state = StateWithReadings({KindTemperature}, {{5}, {9}, {10}, {5}, {1}, {5}, {9}});
  StatisticsOptions options;
  options.limits[0] = ChannelLimits{2, 8};
  const ChannelSummary summary = ComputeReadingStatistics(*state, options).channels[0];
  ASSERT_EQ(summary.excursions.size(), 3u);
  EXPECT_TRUE(summary.excursions[0].aboveHigh);
  EXPECT_EQ(summary.excursions[0].startIndex, 1);
  EXPECT_EQ(summary.excursions[0].endIndex, 3);
  // The run opens at index 1 (12:01) and closes at index 3 (12:03), the first reading back inside,
  // hence 120 seconds.
  EXPECT_EQ(summary.excursions[0].durationSeconds, 120);
  EXPECT_EQ(summary.excursions[0].peak, 10);
  EXPECT_FALSE(summary.excursions[1].aboveHigh);
  EXPECT_EQ(summary.excursions[1].peak, 1);
  EXPECT_EQ(summary.excursions[1].durationSeconds, 60);
  // Never back inside: it ends at the last reading, with no time spent.
  EXPECT_EQ(summary.excursions[2].startIndex, 6);
  EXPECT_EQ(summary.excursions[2].endIndex, 6);
  EXPECT_EQ(summary.aboveHighSeconds, 120);
  EXPECT_EQ(summary.belowLowSeconds, 60);

  // The 60-second dip and the 0-second run at the end fall short of 61, while the 120-second run
  // stays.
  options.minExcursionSeconds = 61;  // single spikes are left out, and not counted
  const ChannelSummary filtered = ComputeReadingStatistics(*state, options).channels[0];
  ASSERT_EQ(filtered.excursions.size(), 1u);
  EXPECT_EQ(filtered.aboveHighSeconds, 120);
  EXPECT_EQ(filtered.belowLowSeconds, 0);
}

TEST(ReadingStatisticsTest, GapsAreMeasuredAgainstTheMedianInterval) {
  auto state = StateWithReadings({KindTemperature}, {{1}, {1}, {1}, {1}, {1}});
  SetStamp(*state, 3, "20240101121000");  // 12:03 would be usual: 7 minutes late
  SetStamp(*state, 4, "20240101121100");
  const ReadingStatistics stats = ComputeReadingStatistics(*state, {});
  // The intervals are 60, 60, 480 and 60 seconds. Their median is 60, where a mean would be pulled
  // up to 165 by the gap itself.
  EXPECT_EQ(stats.usualIntervalSeconds, 60);
  ASSERT_EQ(stats.gaps.size(), 1u);
  EXPECT_EQ(stats.gaps[0].afterIndex, 2);
  EXPECT_EQ(stats.gaps[0].beforeIndex, 3);
  EXPECT_EQ(stats.gaps[0].missingSeconds, 480 - 60);
}

TEST(ReadingStatisticsTest, DegenerateSeriesGiveSaneFigures) {
  auto single = StateWithReadings({KindTemperature}, {{4}});
  StatisticsOptions options;
  options.limits[0] = ChannelLimits{5, 8};
  const ReadingStatistics one = ComputeReadingStatistics(*single, options);
  EXPECT_EQ(one.channels[0].standardDeviation, 0);
  EXPECT_TRUE(one.gaps.empty());
  ASSERT_EQ(one.channels[0].excursions.size(), 1u);
  EXPECT_EQ(one.channels[0].excursions[0].durationSeconds, 0);

  auto still = StateWithReadings({KindTemperature}, {{1}, {2}, {3}});
  // Equal stamps make every interval 0, and that must not count as a gap.
  for (std::size_t i = 0; i < 3; ++i) SetStamp(*still, i, "20240101120000");
  EXPECT_TRUE(ComputeReadingStatistics(*still, {}).gaps.empty());

  auto backwards = StateWithReadings({KindTemperature}, {{1}, {9}, {1}});
  // The run above 5 starts at 12:01 and ends at a stamp of 11:50, a difference of -660 seconds
  // that must not make the total negative.
  SetStamp(*backwards, 2, "20240101115000");
  options.limits[0] = ChannelLimits{0, 5};
  const ReadingStatistics back = ComputeReadingStatistics(*backwards, options);
  EXPECT_GE(back.channels[0].aboveHighSeconds, 0);
  EXPECT_TRUE(back.gaps.empty());

  auto broken = StateWithReadings({KindTemperature}, {{NAN}, {INFINITY}, {-300}});
  const ChannelSummary summary = ComputeReadingStatistics(*broken, {}).channels[0];
  // NaN and infinity are left out of the mean, so -300 is the only reading that counts.
  EXPECT_EQ(summary.mean, -300);
  EXPECT_FALSE(summary.meanKineticTemperature) << "below absolute zero has no kinetic temperature";

  auto empty = StateWithReadings({KindTemperature}, {});
  // The channel is still listed without readings, and its mean is 0 rather than the result of
  // dividing by zero.
  EXPECT_EQ(ComputeReadingStatistics(*empty, {}).channels[0].mean, 0);
}

}  // namespace
}  // namespace tarvin
