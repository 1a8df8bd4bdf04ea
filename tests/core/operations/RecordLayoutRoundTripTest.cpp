/*
 * Lets the simulated logger encode known sensor values, decodes its answer with the download code
 * and compares the times and values that come out. Each table row describes a logger, what its
 * sensors read and what is expected per channel. DecoderState turns a row into a LoggerState that
 * serves both sides: the simulator's model is taken from it, and the decoders write the readings
 * into it. One suite feeds readings that each have a time, one feeds segments with a start and an
 * interval, and a last test decodes manual logs block by block.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/families/larch/LarchRecords.h"
#include "core/families/willow/WillowRecords.h"
#include "core/operations/DewPoint.h"
#include "core/operations/SimDecoding.h"

namespace tarvin {
namespace {

// One logger and its expected readings. The fields from family to alderModel go to DecoderState
// unchanged. sensors is what the simulator encodes, and expected is compared channel by channel
// from channel 0, so it may be longer than sensors where a dew point is added, or shorter than
// channels where the rest is left unchecked.
struct LayoutCase {
  const char* name;
  Family family;
  std::uint16_t type;
  std::uint32_t channels;
  std::array<std::uint8_t, 8> kinds;
  int showDewPoint;
  int alderModel;
  SimSensorValues sensors;
  std::vector<float> expected;
};

// Takes expected dew points from DewPoint itself, so the rows check which two values feed it and
// which channel receives the result, not the formula.
float Dp(float t, float rh) { return DewPoint(t, rh); }

const std::vector<LayoutCase>& Cases() {
  using F = Family;
  // Some rows expect something other than their sensors. Larch77 and the first two channels of
  // Larch129 keep whole numbers only, so 12.3456 gives 12 and -3.25 gives -3. GasOtherTimesOnly
  // expects zeros: only the times come through. In LarchHumidityLast the sensors stay in the order
  // 45.5, 21.5, 22.5, but the kinds {0, 1, 3} put 45.5 into the last channel.
  static const std::vector<LayoutCase> cases{
      {"Willow2", F::Willow, 2, 2, {}, 0, 0, {23.4, -5.6}, {23.4f, -5.6f}},
      {"Willow4", F::Willow, 4, 4, {}, 0, 0, {1.5, -2.5, 3.5, 4.5}, {1.5f, -2.5f, 3.5f, 4.5f}},
      {"WillowB41", F::WillowB, 41, 4, {}, 0, 0, {12.34, -5.67, 8.9, 0.01}, {12.34f, -5.67f, 8.9f, 0.01f}},
      {"WillowD51", F::WillowD, 51, 4, {}, 0, 0, {1.2345, -2.5, 3.0001, 0}, {1.2345f, -2.5f, 3.0001f, 0}},
      {"CedarOcto50", F::CedarOcto, 50, 8, {}, 0, 0, {1, 2, 3, 4, 5, 6, 7, -8.5},
       {1, 2, 3, 4, 5, 6, 7, -8.5f}},
      {"CedarOcto112", F::CedarOcto, 112, 2, {}, 0, 0, {21.5, 45.5}, {21.5f, 45.5f}},
      {"Willow6NoDew", F::Willow, 6, 4, {}, 0, 0, {25.5, 60.1, 20.2, 55.3}, {25.5f, 60.1f, 20.2f, 55.3f}},
      {"Willow6Dew", F::Willow, 6, 6, {}, 1, 0, {25.5, 60.1, 20.2, 55.3},
       {25.5f, 60.1f, Dp(25.5f, 60.1f), 20.2f, 55.3f, Dp(20.2f, 55.3f)}},
      {"Gas57", F::Gas, 57, 4, {}, 0, 0, {1.5, 2.25, -3.125, 400}, {1.5f, 2.25f, -3.125f, 400}},
      {"Gas64", F::Gas, 64, 3, {}, 0, 0, {412, 21.5, 45.5}, {412, 21.5f, 45.5f}},
      {"Gas103", F::Gas, 103, 2, {}, 0, 0, {21.5, 45.5}, {21.5f, 45.5f}},
      {"Gas104", F::Gas, 104, 3, {}, 0, 0, {1.25, -3.5, 0.001}, {1.25f, -3.5f, 0.001f}},
      {"Gas115", F::Gas, 115, 3, {}, 0, 0, {21.5, 45.5, 1.23}, {21.5f, 45.5f, 1.23f}},
      {"GasOtherTimesOnly", F::Gas, 133, 2, {}, 0, 0, {21.5, 45.5}, {0, 0}},
      {"Spruce1", F::Spruce, 1, 1, {}, 0, 0, {21.5}, {21.5f}},
      {"Spruce3", F::Spruce, 1, 3, {}, 0, 0, {21.5, 45.5}, {21.5f, 45.5f, Dp(21.5f, 45.5f)}},
      {"Alder50", F::Alder, 1, 3, {}, 0, 50, {21.5, 45.5}, {21.5f, 45.5f}},
      {"Alder10", F::Alder, 1, 3, {}, 0, 10, {21.5, 45.5}, {21.5f, 45.5f, Dp(21.5f, 45.5f)}},
      {"Rowan", F::Rowan, 22, 1, {}, 0, 0, {-12.3}, {-12.3f}},
      {"Birch", F::Birch, 21, 3, {}, 0, 0, {21.5, 45.5, 123}, {21.5f, 45.5f, 123}},
      {"CedarDuo", F::CedarDuo, 39, 2, {}, 0, 0, {21.5, -45.5}, {21.5f, -45.5f}},
      {"Larch102", F::Larch, 102, 2, {}, 0, 0, {6000.5, -12.5}, {6000.5f, -12.5f}},
      {"Larch78Dew", F::Larch, 78, 3, {0, 1, 7}, 0, 0, {21.5, 45.5}, {21.5f, 45.5f, Dp(21.5f, 45.5f)}},
      {"Larch77", F::Larch, 77, 1, {}, 0, 0, {12.3456}, {12}},
      {"Larch97", F::Larch, 97, 8, {}, 0, 0, {1, 2, 3, 4, 5, 6, 7, 6553.5}, {1, 2, 3, 4, 5, 6, 7, 6553.5f}},
      {"Larch70", F::Larch, 70, 3, {}, 0, 0, {1.234, 2.345, 17}, {1.234f, 2.345f, 17}},
      {"Larch71", F::Larch, 71, 3, {}, 0, 0, {1.234, 21.5, 45.5}, {1.234f, 21.5f, 45.5f}},
      {"Gas72Query", F::Gas, 72, 3, {}, 0, 0, {2.5, 21.5, 45.5}, {2.5f, 21.5f, 45.5f}},
      {"Larch129", F::Larch, 129, 4, {}, 0, 0, {12.5, -3.25, 1.2345, 2.5}, {12, -3, 1.2345f, 2.5f}},
      {"Larch57", F::Larch, 57, 4, {}, 0, 0, {1.5, 2.5, 3.5, -4.5}, {1.5f, 2.5f, 3.5f, -4.5f}},
      {"Larch69", F::Larch, 69, 4, {}, 0, 0, {-12.5, 1.5, -2.5, 3.5}, {-12.5f, 1.5f, -2.5f, 3.5f}},
      {"Larch96", F::Larch, 96, 4, {}, 0, 0, {21.5, 45.5, 5130.1234, 10007.5},
       {21.5f, 45.5f, static_cast<float>(DegreesFromDegreesMinutes(5130.1234)),
        static_cast<float>(DegreesFromDegreesMinutes(10007.5))}},
      {"LarchHumidityFirst", F::Larch, 8, 3, {3, 0, 1}, 0, 0, {45.5, 21.5, 22.5}, {45.5f, 21.5f, 22.5f}},
      {"LarchHumidityLast", F::Larch, 9, 3, {0, 1, 3}, 0, 0, {45.5, 21.5, 22.5}, {21.5f, 22.5f, 45.5f}},
      {"LarchThreeTemperatures", F::Larch, 66, 3, {0, 0, 0}, 0, 0, {1.5, 2.5, 3.5}, {1.5f, 2.5f, 3.5f}},
      {"Larch144", F::Larch, 144, 2, {}, 0, 0, {21.5, 22.5}, {21.5f, 22.5f}},
      {"LarchOtherDew", F::Larch, 74, 3, {0, 1, 7}, 0, 0, {21.5, 45.5}, {21.5f, 45.5f, Dp(21.5f, 45.5f)}},
      {"LarchOtherNoDew", F::Larch, 74, 2, {0, 1}, 0, 0, {21.5, 45.5}, {21.5f, 45.5f}},
  };
  return cases;
}

class RecordLayoutRoundTrip : public testing::TestWithParam<LayoutCase> {};

TEST_P(RecordLayoutRoundTrip, ReadingsComeOutWithTheirTimesAndScaledValues) {
  const LayoutCase& c = GetParam();
  auto state = DecoderState(c.family, c.type, c.channels, c.kinds, c.showDewPoint, c.alderModel);
  SimReadings sim;
  // Enough readings for several packets.
  sim.logs = MinuteReadings(c.sensors, 230);
  const DecodeOutcome outcome = DecodeFromSimulator(*state, sim);
  EXPECT_FALSE(outcome.truncated);
  // Stops the test on a wrong count, because the checks below look at readings up to index 229.
  ASSERT_EQ(state->ReadingCount, 230);
  EXPECT_EQ(StampText(*state, 0), "20240305140700");
  // Reading 229 is 229 minutes, or 3 h 49 min, after 14:07, which gives 17:56.
  EXPECT_EQ(StampText(*state, 229), "20240305175600");
  // The first, a middle and the last reading; a slip at a packet boundary would show in the later
  // ones.
  for (int i : {0, 117, 229}) {
    for (std::size_t ch = 0; ch < c.expected.size(); ++ch) {
      const float want = c.expected[ch];
      // The tolerance grows with the value because a float has a fixed number of significant
      // digits: 6000.5 may be off by about 0.06, while values of size 1 or less get 0.00001.
      EXPECT_NEAR(state->ReadingValues[i][ch], want, 1e-5f * std::max(1.0f, std::fabs(want)))
          << "reading " << i << " channel " << ch;
    }
  }
}

// The row's name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(EveryLayout, RecordLayoutRoundTrip, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// Like LayoutCase, but for families whose readings come in segments. There is no type field, since
// the test passes 0 for it.
struct SegmentCase {
  const char* name;
  Family family;
  std::uint32_t channels;
  std::array<std::uint8_t, 8> kinds;
  SimSensorValues sensors;
  std::vector<float> expected;
};

class SegmentedRoundTrip : public testing::TestWithParam<SegmentCase> {};

// Segments store one start time and an interval, so the decoder has to work out the time of each
// reading. The test checks this across midnight and across the change from one segment to the
// next.
TEST_P(SegmentedRoundTrip, SegmentsGiveEvenlySpacedReadings) {
  const SegmentCase& c = GetParam();
  auto state = DecoderState(c.family, 0, c.channels, c.kinds);
  SimReadings sim;
  // Long enough to be split over several frames.
  sim.segments.push_back({{2024, 3, 5, 23, 58, 30}, 30, std::vector<SimSensorValues>(700, c.sensors)});
  // The interval differs from the first segment's 30 s, so carrying the old one over would give a
  // wrong last time.
  sim.segments.push_back({{2024, 4, 1, 8, 0, 0}, 3600, std::vector<SimSensorValues>(3, c.sensors)});
  const DecodeOutcome outcome = DecodeFromSimulator(*state, sim);
  EXPECT_FALSE(outcome.truncated);
  EXPECT_EQ(outcome.invalidStartTimes, 0);
  ASSERT_EQ(state->ReadingCount, 703);
  EXPECT_EQ(StampText(*state, 0), "20240305235830");
  // Three steps of 30 s after 23:58:30 is exactly midnight, so the date must move on too. Reading
  // 699 ends the first segment 20970 s, or 5:49:30, after its start, at 05:48:00.
  EXPECT_EQ(StampText(*state, 3), "20240306000000");
  EXPECT_EQ(StampText(*state, 699), "20240306054800");
  // Index 702 is the third reading of the second segment, two hours after 08:00.
  EXPECT_EQ(StampText(*state, 702), "20240401100000");
  for (std::size_t ch = 0; ch < c.expected.size(); ++ch)
    EXPECT_NEAR(state->ReadingValues[650][ch], c.expected[ch], 1e-4f) << "channel " << ch;
}

// DewPoint works in Celsius, so the temperature is converted before the call and the result after
// it: 70.7 °F goes in as 21.5 °C.
float FahrenheitDewPoint(float f, float rh) { return DewPoint((f - 32.0f) / 1.8f, rh) * 1.8f + 32.0f; }

// Two rows differ in length from their channel count. SpruceBOneChannel offers a second sensor
// value, 99.9, and expects channel 1 to stay 0. AlderBTwoChannels sets two channels and still
// expects a dew point in the third place.
INSTANTIATE_TEST_SUITE_P(
    EveryFamily, SegmentedRoundTrip,
    testing::Values(SegmentCase{"JuniperOneChannel", Family::Juniper, 1, {0}, {-21.5}, {-21.5f}},
                    SegmentCase{"JuniperDewPoint", Family::Juniper, 3, {0, 1, 7}, {21.5, 45.5},
                                {21.5f, 45.5f, Dp(21.5f, 45.5f)}},
                    SegmentCase{"SpruceBOneChannel", Family::SpruceB, 1, {0}, {21.5, 99.9}, {21.5f, 0}},
                    SegmentCase{"AlderBTwoChannels", Family::AlderB, 2, {0, 1}, {21.5, 45.5},
                                {21.5f, 45.5f, Dp(21.5f, 45.5f)}},
                    SegmentCase{"AlderBFahrenheit", Family::AlderB, 3, {5, 1, 7}, {70.7, 45.5},
                                {70.7f, 45.5f, FahrenheitDewPoint(70.7f, 45.5f)}}),
    [](const testing::TestParamInfo<SegmentCase>& info) { return std::string(info.param.name); });

// Manual logs are requested with '[' and have a layout of their own, so this test runs the
// decoding loop itself instead of calling DecodeFromSimulator. The blocks add to one ReadingCount,
// which starts from the fresh state.
TEST(ManualLogs, FifteenByteRecordsUseTheShortLayoutsAndMendDates) {
  auto state = DecoderState(Family::Willow, 6, 4);
  SimReadings sim;
  sim.manualLogs = MinuteReadings({25.5, 60.1, 20.2, 55.3}, 150);
  // Every part but the year is out of range. The decoder is expected to keep 2024, raise month and
  // day to 1 and set hour, minute and second to 0, and to keep the reading rather than drop it.
  sim.manualLogs[3].time = {2024, 0, 0, 25, 61, 62};
  DecodeOutcome outcome;
  const SimBlocks blocks = *sim.Answer(ModelOf(*state), TestSerial, '[', {});
  for (const auto& block : blocks) outcome.Merge(DecodePacketRecords(*state, block, WillowManualLayout(*state)));
  ASSERT_EQ(state->ReadingCount, 150);
  EXPECT_EQ(StampText(*state, 3), "20240101000000");
  EXPECT_EQ(StampText(*state, 149), "20240305163600");
  EXPECT_NEAR(state->ReadingValues[149][3], 55.3f, 1e-5f);
}

}  // namespace
}  // namespace tarvin
