/*
 * Checks two operations that change a state's readings in place: zooming to a range, and
 * converting temperatures between Celsius and Fahrenheit. Both leave fresh statistics behind, so
 * these tests make no separate call for them. A conversion changes values, channel kinds and unit
 * texts together, while LimitsForKind converts limits on their own. An overlaid file is matched to
 * the units in view channel by channel.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/state/ChannelKind.h"
#include "core/view/TemperatureConversion.h"
#include "core/view/ZoomToReadings.h"
#include "support/ReadingsFixture.h"

namespace tarvin {
namespace {

// Each value names its row, i in the first channel and 100 + i in the second, so the first value
// after a zoom tells which row moved to the front.
std::vector<std::vector<float>> Ramp(int count) {
  std::vector<std::vector<float>> rows;
  for (int i = 0; i < count; ++i) rows.push_back({static_cast<float>(i), static_cast<float>(100 + i)});
  return rows;
}

std::string TimeText(const LoggerState& state, std::size_t row) {
  return std::string(state.ReadingTimes[row].begin(), state.ReadingTimes[row].end());
}

struct ZoomCase {
  std::int32_t first;
  // One past the last reading kept: 2 and 5 keep readings 2, 3 and 4.
  std::int32_t last;
  std::int32_t keptCount;  // 10 when nothing changes
  float firstValue;
};

// Ends outside the readings are pulled in, so 8..50 keeps 8 and 9, and -3..2 keeps 0 and 1. A
// range that is empty, reversed or wholly past the end changes nothing.
TEST(ZoomToReadings, KeepsTheRangeLimitedToTheReadings) {
  const ZoomCase cases[] = {
      {2, 5, 3, 2.0f}, {0, 10, 10, 0.0f},  {9, 10, 1, 9.0f},  {5, 5, 10, 0.0f},
      {6, 2, 10, 0.0f}, {-3, 2, 2, 0.0f}, {8, 50, 2, 8.0f}, {12, 20, 10, 0.0f},
  };
  for (const ZoomCase& c : cases) {
    auto state = StateWithReadings({0, 0}, Ramp(10));
    // Read before the zoom, which overwrites the front rows with the kept ones.
    const std::string expectedTime = TimeText(*state, static_cast<std::size_t>(std::max(c.first, 0)));
    ZoomToReadings(*state, c.first, c.last);
    EXPECT_EQ(state->ReadingCount, c.keptCount) << c.first << ".." << c.last;
    EXPECT_FLOAT_EQ(state->ReadingValues[0][0], c.firstValue) << c.first << ".." << c.last;
    if (c.keptCount != 10) {
      EXPECT_EQ(TimeText(*state, 0), expectedTime);
      EXPECT_FLOAT_EQ(state->ReadingValues[0][1], 100.0f + c.firstValue);
    }
  }
}

TEST(ZoomToReadings, RecomputesAndCountsAsZoomed) {
  auto state = StateWithReadings({0, 0}, Ramp(10));
  ZoomToReadings(*state, 3, 6);
  EXPECT_FLOAT_EQ(state->Statistics.maximum[0], 5.0f);
  EXPECT_FLOAT_EQ(state->Statistics.minimum[0], 3.0f);
  // The total has to stay above the current count, since that difference is what marks the state
  // as zoomed.
  EXPECT_LT(state->ReadingCount, state->TotalReadingCount);
}

// A single channel of another kind, a lack of readings or a cleared ConversionAllowed is each
// enough to disable the conversion.
TEST(TemperatureConversion, EnabledOnlyForAllCelsiusReadingsOfAConvertibleFile) {
  struct Case {
    std::vector<std::uint8_t> kinds;
    int readings;
    std::int32_t allowed;
    bool enabled;
  };
  const Case cases[] = {
      {{0, 0}, 3, 1, true}, {{0, 1}, 3, 1, false}, {{0, 0}, 0, 1, false},
      {{0, 0}, 3, 0, false}, {{5}, 3, 1, false},
  };
  for (const Case& c : cases) {
    auto state = StateWithReadings(c.kinds, Ramp(c.readings));
    state->ConversionAllowed = c.allowed;
    EXPECT_EQ(ConversionEnabled(*state), c.enabled);
  }
}

TEST(TemperatureConversion, ConvertsOnceAndUpdatesUnitsAndStatistics) {
  auto state = StateWithReadings({0, 0}, {{0.0f, 100.0f}, {-40.0f, 37.0f}});
  state->ConversionAllowed = 1;
  ASSERT_TRUE(ConvertToFahrenheit(*state));
  EXPECT_FLOAT_EQ(state->ReadingValues[0][0], 32.0f);
  EXPECT_FLOAT_EQ(state->ReadingValues[0][1], 212.0f);
  // -40 is the same on both scales, while 37 becomes 37 * 9 / 5 + 32 = 98.6.
  EXPECT_FLOAT_EQ(state->ReadingValues[1][0], -40.0f);
  EXPECT_NEAR(state->ReadingValues[1][1], 98.6f, 1e-4f);
  EXPECT_EQ(state->ChannelKinds[1], KindFahrenheit);
  // The literal is split because F is a hex digit and would otherwise be read as part of the \xE3
  // escape.
  EXPECT_EQ(state->UnitText[0], "\xA1\xE3" "F");
  EXPECT_FLOAT_EQ(state->Statistics.maximum[1], 212.0f);
  EXPECT_EQ(state->ConversionAllowed, 0);

  // The first call cleared ConversionAllowed, so a second one must refuse; converting again would
  // turn 32 into 89.6.
  EXPECT_FALSE(ConvertToFahrenheit(*state));
  EXPECT_FLOAT_EQ(state->ReadingValues[0][0], 32.0f);
}

TEST(TemperatureConversion, LimitsFollowOnlyBetweenCelsiusAndFahrenheit) {
  const struct {
    std::uint8_t from;
    std::uint8_t to;
    ChannelLimits expected;
  } cases[] = {
      {KindTemperature, KindFahrenheit, {35.6, 46.4}},
      {KindFahrenheit, KindTemperature, {-50.0 / 3.0, -40.0 / 3.0}},
      {KindTemperature, KindTemperature, {2, 8}},
      {KindHumidity, KindFahrenheit, {2, 8}},
      {KindTemperature, KindDewPoint, {2, 8}},
  };
  for (const auto& c : cases) {
    // Limits 2 and 8 become 35.6 and 46.4 in Fahrenheit; read as Fahrenheit, 2 becomes (2 - 32) *
    // 5 / 9 = -50 / 3. Other pairs of kinds, dew point included, return the limits unchanged.
    const ChannelLimits limits = LimitsForKind({2, 8}, c.from, c.to);
    EXPECT_NEAR(limits.low, c.expected.low, 1e-9) << int(c.from) << "->" << int(c.to);
    EXPECT_NEAR(limits.high, c.expected.high, 1e-9);
  }
}

TEST(TemperatureConversion, AnOverlaidFileTakesTheTemperatureUnitOfTheReadingsInView) {
  auto inView = StateWithReadings({KindFahrenheit, KindHumidity, KindTemperature}, {{1, 2, 3}, {4, 5, 6}});
  // Celsius where the view is Fahrenheit, Fahrenheit where it is Celsius,
  // and a fourth channel the view does not have.
  auto other = StateWithReadings({KindTemperature, KindHumidity, KindFahrenheit, KindTemperature},
                                 {{100, 50, 212, 7}, {-40, 60, -40, 7}});
  ASSERT_TRUE(TemperatureUnitsDiffer(*other, *inView));
  // One call converts in both directions: the first channel goes from 100 to 212 and the third
  // from 212 to 100. The fourth has no counterpart in view and keeps its 7.
  ASSERT_TRUE(MatchTemperatureUnits(*other, *inView));
  EXPECT_FLOAT_EQ(other->ReadingValues[0][0], 212.0f);
  EXPECT_FLOAT_EQ(other->ReadingValues[1][0], -40.0f);
  EXPECT_FLOAT_EQ(other->ReadingValues[0][1], 50.0f);
  EXPECT_NEAR(other->ReadingValues[0][2], 100.0f, 1e-4f);
  EXPECT_FLOAT_EQ(other->ReadingValues[0][3], 7.0f);
  EXPECT_EQ(other->ChannelKinds[0], KindFahrenheit);
  EXPECT_EQ(other->ChannelKinds[2], KindTemperature);
  EXPECT_EQ(other->UnitText[0], inView->UnitText[0]);
  EXPECT_FLOAT_EQ(other->Statistics.maximum[0], 212.0f);
  // Once the units agree there is nothing left to match, so a repeated call returns false.
  EXPECT_FALSE(TemperatureUnitsDiffer(*other, *inView));
  EXPECT_FALSE(MatchTemperatureUnits(*other, *inView));
}

}  // namespace
}  // namespace tarvin
