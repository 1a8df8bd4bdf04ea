#include <gtest/gtest.h>

#include "core/view/LimitAxes.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "support/ReadingsFixture.h"

namespace tarvin {
namespace {

using LimitSet = std::array<std::optional<ChannelLimits>, MaxChannels>;

TEST(LimitAxes, AxesWidenToLimitsBeyondTheReadingsInTheirModesRounding) {
  // One kind: the common axis, 21..28 rounds to 20..30.
  auto common = StateWithReadings({KindTemperature, KindTemperature}, {{21.0f, 22.0f}, {28.0f, 27.0f}});
  RecomputeGraphStatistics(*common);
  LimitSet limits{};
  EXPECT_EQ(AxesShowingLimits(*common, limits).axisTop, 30);
  limits[1] = ChannelLimits{2.0, 45.0};
  GraphStatistics axes = AxesShowingLimits(*common, limits);
  EXPECT_EQ(axes.axisTop, 50);
  EXPECT_EQ(axes.axisBottom, 0);
  EXPECT_EQ(axes.axisStep, 5);
  // Limits within the readings leave the axis alone; a hidden channel's do not count.
  limits[1] = ChannelLimits{22.0, 25.0};
  EXPECT_EQ(AxesShowingLimits(*common, limits).axisBottom, 20);
  limits[1] = ChannelLimits{-40.0, 25.0};
  common->ChannelShown[1] = 0;
  RecomputeGraphStatistics(*common);
  EXPECT_EQ(AxesShowingLimits(*common, limits).axisBottom, 20);

  // Bands: each channel's own axis in fives.
  auto bands = StateWithReadings({KindTemperature, KindHumidity}, {{21.0f, 50.0f}, {23.0f, 55.0f}});
  RecomputeGraphStatistics(*bands);
  limits = {};
  limits[1] = ChannelLimits{40.0, 62.0};
  axes = AxesShowingLimits(*bands, limits);
  EXPECT_EQ(axes.channelAxisTop[1], 65);
  EXPECT_EQ(axes.channelAxisBottom[1], 40);
  EXPECT_EQ(axes.channelAxisTop[0], bands->Statistics.channelAxisTop[0]);

  // Combined: the dew point's limits move the temperature axis, in fifties.
  auto combined = StateWithReadings({KindTemperature, KindHumidity, KindDewPoint}, {{21.0f, 50.0f, 10.0f}});
  RecomputeGraphStatistics(*combined);
  limits = {};
  limits[2] = ChannelLimits{-60.0, 20.0};
  axes = AxesShowingLimits(*combined, limits);
  EXPECT_EQ(axes.axisBottom, -100);
  EXPECT_EQ(axes.humidityTop, combined->Statistics.humidityTop);
}

}  // namespace
}  // namespace tarvin
