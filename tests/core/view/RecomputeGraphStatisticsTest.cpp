/*
 * Checks how RecomputeGraphStatistics derives the highest, lowest and average value of the
 * channels, the layout, and the axis ends and steps from the readings in a state. The channel
 * kinds and the dew point options choose between a common axis, split bands with an axis each, and
 * a combined temperature and humidity view. The tests fill a state, set its flags or counts, make
 * the call and read the state's Statistics. The call can also change the state's ChannelCount.
 */
#include <gtest/gtest.h>

#include "core/view/RecomputeGraphStatistics.h"
#include "support/ReadingsFixture.h"

namespace tarvin {
namespace {

// The third column serves as dew point where a test gives it kind 7, and as one more temperature
// where it gives kind 0.
const std::vector<std::vector<float>> ThreeRows = {{20.0f, 50.0f, 9.3f}, {22.0f, 60.0f, 13.9f}, {24.0f, 40.0f, 9.9f}};

TEST(RecomputeGraphStatistics, NothingHappensWithoutReadingsOrChannels) {
  auto noReadings = StateWithReadings({0, 0}, {});
  // 99 is a marker: finding it unchanged shows that the call left the layout alone.
  noReadings->Statistics.displayMode = 99;
  RecomputeGraphStatistics(*noReadings);
  EXPECT_EQ(noReadings->Statistics.displayMode, 99);

  auto noChannels = StateWithReadings({}, {{1.0f}});
  noChannels->Statistics.displayMode = 99;
  RecomputeGraphStatistics(*noChannels);
  EXPECT_EQ(noChannels->Statistics.displayMode, 99);
}

TEST(RecomputeGraphStatistics, CommonAxisForOneKind) {
  auto state = StateWithReadings({0, 0}, {{21.0f, 18.5f}, {23.5f, 19.0f}, {22.0f, 17.0f}, {21.5f, 19.5f}});
  RecomputeGraphStatistics(*state);
  const GraphStatistics& s = state->Statistics;
  EXPECT_EQ(s.displayMode, CommonAxis);
  EXPECT_EQ(s.headerChannelCount, 2u);
  EXPECT_FLOAT_EQ(s.maximum[0], 23.5f);
  EXPECT_FLOAT_EQ(s.minimum[0], 21.0f);
  EXPECT_FLOAT_EQ(s.average[0], 22.0f);
  EXPECT_FLOAT_EQ(s.maximum[1], 19.5f);
  EXPECT_FLOAT_EQ(s.minimum[1], 17.0f);
  EXPECT_FLOAT_EQ(s.average[1], 18.5f);
  // The axis spans both channels together: 17.0 to 23.5 widens to multiples of 10, and 20 over ten
  // steps gives 2.
  EXPECT_EQ(s.axisTop, 30);
  EXPECT_EQ(s.axisBottom, 10);
  EXPECT_EQ(s.axisStep, 2);
}

TEST(RecomputeGraphStatistics, SplitBandsForMixedKindsWithOwnAxes) {
  auto state = StateWithReadings({0, 2}, {{21.0f, 412.0f}, {23.0f, 530.0f}});
  RecomputeGraphStatistics(*state);
  const GraphStatistics& s = state->Statistics;
  EXPECT_EQ(s.displayMode, SplitBands);
  // Each band has its own axis on multiples of 5 with five steps: 21 to 23 becomes 20 to 25, and
  // 412 to 530 becomes 410 to 530 with a step of 120 / 5 = 24.
  EXPECT_EQ(s.channelAxisTop[0], 25);
  EXPECT_EQ(s.channelAxisBottom[0], 20);
  EXPECT_EQ(s.channelAxisStep[0], 1);
  EXPECT_EQ(s.channelAxisTop[1], 530);
  EXPECT_EQ(s.channelAxisBottom[1], 410);
  EXPECT_EQ(s.channelAxisStep[1], 24);
}

TEST(RecomputeGraphStatistics, HiddenChannelsDescribeAllTheirReadingsButLeaveTheAxisAlone) {
  auto state = StateWithReadings({0, 0, 0, 0}, {{10.0f, 5.0f, 1.0f, 2.0f}, {30.0f, 45.0f, 3.0f, 4.0f}});
  state->ChannelShown[1] = 0;
  RecomputeGraphStatistics(*state);
  const GraphStatistics& s = state->Statistics;
  EXPECT_FLOAT_EQ(s.maximum[1], 45.0f);
  EXPECT_FLOAT_EQ(s.minimum[1], 5.0f);
  EXPECT_FLOAT_EQ(s.average[1], 25.0f);
  EXPECT_EQ(s.axisTop, 30) << "the hidden channel's 45 does not stretch the axis";
  // The shown channels run from 1 to 30, which gives the ends 0 and 30.
  EXPECT_EQ(s.axisBottom, 0);
}

TEST(RecomputeGraphStatistics, NoShownChannelStillGivesASaneCommonAxis) {
  auto state = StateWithReadings({0, 0}, {{10.0f, 5.0f}, {30.0f, 45.0f}});
  // With all channels hidden no reading is left to set the axis, yet it must keep a positive
  // height.
  state->ChannelShown = {};
  RecomputeGraphStatistics(*state);
  EXPECT_GT(state->Statistics.axisTop, state->Statistics.axisBottom);
}

TEST(RecomputeGraphStatistics, Types32And33ReadAverages005Lower) {
  for (std::uint16_t type : {31, 32, 33, 34}) {
    auto state = StateWithReadings({0, 1}, {{20.0f, 50.0f}, {22.0f, 60.0f}});
    state->DeviceTypeCode = type;
    RecomputeGraphStatistics(*state);
    // The neighbouring types 31 and 34 keep the plain averages 21 and 55, while 32 and 33 read
    // 20.95 and 54.95.
    const float correction = (type == 32 || type == 33) ? 0.05f : 0.0f;
    EXPECT_FLOAT_EQ(state->Statistics.average[0], 21.0f - correction) << type;
    EXPECT_FLOAT_EQ(state->Statistics.average[1], 55.0f - correction) << type;
  }
}

struct DewPointCase {
  int showDewPoint;
  int showCombined;
  std::int32_t mode;
  std::uint32_t channelCount;
};

// With the dew point off, the third channel is taken out of ChannelCount itself, and the combined
// option then has no effect because that layout needs the dew point.
TEST(RecomputeGraphStatistics, DewPointOptionsChooseTheLayout) {
  const DewPointCase cases[] = {
      // Without the dew point, temperature and humidity still differ in kind.
      {0, 0, SplitBands, 2},
      {0, 1, SplitBands, 2},
      {1, 0, SplitBands, 3},
      {1, 1, ThCombined, 3},
  };
  for (const DewPointCase& c : cases) {
    auto state = StateWithReadings({0, 1, 7}, ThreeRows);
    state->ShowDewPoint = c.showDewPoint;
    state->ShowTHCombined = c.showCombined;
    RecomputeGraphStatistics(*state);
    EXPECT_EQ(state->ChannelCount, c.channelCount) << c.showDewPoint << c.showCombined;
    EXPECT_EQ(state->Statistics.headerChannelCount, c.channelCount) << c.showDewPoint << c.showCombined;
    EXPECT_EQ(state->Statistics.displayMode, c.mode) << c.showDewPoint << c.showCombined;
  }
}

TEST(RecomputeGraphStatistics, CombinedLayoutIgnoresShownFlagsAndTheCorrection) {
  // The dew point and combined options are not set here, so the test relies on the fixture leaving
  // both on.
  auto state = StateWithReadings({0, 1, 7}, ThreeRows);
  state->ChannelShown = {};
  state->DeviceTypeCode = 32;
  RecomputeGraphStatistics(*state);
  const GraphStatistics& s = state->Statistics;
  ASSERT_EQ(s.displayMode, ThCombined);
  EXPECT_FLOAT_EQ(s.maximum[0], 24.0f);
  EXPECT_FLOAT_EQ(s.minimum[1], 40.0f);
  // The mean of 50, 60 and 40 stays at 50, although type 32 would take 0.05 off in the other
  // layouts.
  EXPECT_FLOAT_EQ(s.average[1], 50.0f);
  EXPECT_FLOAT_EQ(s.maximum[2], 13.9f);
  // Temperature axis over channels 1 and 3 (9.3 .. 24), humidity over 40 .. 60.
  EXPECT_EQ(s.axisTop, 50);
  // Both combined axes use multiples of 50 and five steps: 9.3 to 24 gives 0 to 50 by 10, and 40
  // to 60 gives 0 to 100 by 20.
  EXPECT_EQ(s.axisBottom, 0);
  EXPECT_EQ(s.axisStep, 10);
  EXPECT_EQ(s.humidityTop, 100);
  EXPECT_EQ(s.humidityBottom, 0);
  EXPECT_EQ(s.humidityStep, 20);
}

TEST(RecomputeGraphStatistics, ThirdChannelOtherThanDewPointIsKept) {
  auto state = StateWithReadings({0, 1, 0}, ThreeRows);
  // Turning the dew point off removes a third channel only if its kind is dew point; here it is
  // kind 0.
  state->ShowDewPoint = 0;
  RecomputeGraphStatistics(*state);
  EXPECT_EQ(state->ChannelCount, 3u);
  EXPECT_EQ(state->Statistics.displayMode, SplitBands);
}

TEST(RecomputeGraphStatistics, OutOfRangeCountsAreLimitedToTheTables) {
  auto state = StateWithReadings({0, 0}, {{1.0f, 2.0f}});
  state->ChannelCount = 200;
  // Both counts exceed their tables, so they have to be limited before any loop uses them as a
  // bound.
  state->ReadingCount = static_cast<std::int32_t>(MaxReadings) + 5;
  RecomputeGraphStatistics(*state);
  EXPECT_EQ(state->ChannelCount, MaxChannels);
  EXPECT_EQ(state->Statistics.headerChannelCount, MaxChannels);
}

}  // namespace
}  // namespace tarvin
