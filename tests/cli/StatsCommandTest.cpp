/*
 * Runs `stats` on records of four readings and checks the JSON figures, where the limits came
 * from, and which options are refused. SetUp writes one record without remembered limits that the
 * tests share; the test of remembered limits writes a second one that has them. The readings are a
 * minute apart and few enough to work out each expected figure by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/records/RecordFileWriter.h"
#include "support/CliTest.h"
#include "support/ReadingsFixture.h"

namespace tarvin::testing {
namespace {

using nlohmann::json;

class StatsCommandTest : public CliTest {
 protected:
  void SetUp() override {
    // Temperature 5, 9, 10, 5 and humidity, one minute apart from 12:00.
    auto state = StateWithReadings({KindTemperature, KindHumidity}, {{5, 40}, {9, 41}, {10, 42}, {5, 43}});
    ASSERT_TRUE(RecordFileWriter(*state, record));
  }
  // Built from `folder`, which belongs to the base class and so exists before this member is
  // initialised.
  const std::filesystem::path record = folder / "TV00000001_20240101_1200.trvd";
};

// The mean is (5 + 9 + 10 + 5) / 4 = 7.25. With an upper limit of 8, the readings of 12:01 and
// 12:02 are too high, and each counts until the next reading, which makes 120 seconds. The
// excursion therefore ends at 12:03, the stamp of the first reading back within the limits.
TEST_F(StatsCommandTest, PrintsTheFiguresScriptsRelyOn) {
  const CliRun run = Run({"stats", record.string(), "--json", "--limits", "1=2:8", "--min-excursion", "0"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json stats = json::parse(run.out);
  EXPECT_EQ(stats["limits_source"], "options");
  ASSERT_EQ(stats["channels"].size(), 2u);
  const json& temperature = stats["channels"][0];
  EXPECT_EQ(temperature["index"], 1);
  EXPECT_DOUBLE_EQ(temperature["mean"].get<double>(), 7.25);
  EXPECT_TRUE(temperature["mkt"].is_number());
  EXPECT_EQ(temperature["above_high_s"], 120);
  ASSERT_EQ(temperature["excursions"].size(), 1u);
  EXPECT_EQ(temperature["excursions"][0]["start"], "20240101120100");
  EXPECT_EQ(temperature["excursions"][0]["end"], "20240101120300");
  EXPECT_EQ(temperature["excursions"][0]["duration_s"], 120);
  EXPECT_EQ(temperature["excursions"][0]["peak"], 10);
  // Humidity still has the field, but as null, so scripts can read it for every channel.
  EXPECT_TRUE(stats["channels"][1]["mkt"].is_null());
  EXPECT_TRUE(stats["gaps"].empty());

  // --from is included and --to is not: 9 and 10 give 9.5, while taking in the 5 of 12:03 would
  // give 8.
  const CliRun window = Run({"stats", record.string(), "--json", "--from", "20240101120100", "--to",
                             "20240101120300"});
  ASSERT_EQ(window.status, 0) << window.err;
  EXPECT_DOUBLE_EQ(json::parse(window.out)["channels"][0]["mean"].get<double>(), 9.5);
  EXPECT_EQ(json::parse(window.out)["limits_source"], "none");
}

TEST_F(StatsCommandTest, TakesTheLimitsTheFileRemembersUnlessOptionsGiveThem) {
  auto state = StateWithReadings({KindTemperature, KindHumidity}, {{5, 40}, {9, 41}, {10, 42}, {5, 43}});
  state->FileMetadata = RecordMetadata{};
  state->FileMetadata->limits[0] = ChannelLimits{2, 8};
  const auto remembered = folder / "TV00000001_20240101_1201.trvd";
  ASSERT_TRUE(RecordFileWriter(*state, remembered));

  const CliRun run = Run({"stats", remembered.string(), "--json"});
  ASSERT_EQ(run.status, 0) << run.err;
  const json fromFile = json::parse(run.out);
  EXPECT_EQ(fromFile["limits_source"], "file");
  EXPECT_EQ(fromFile["channels"][0]["above_high_s"], 120);
  // Only the first channel has remembered limits; a channel without limits has no excursions.
  EXPECT_EQ(fromFile["channels"][1]["excursions"].size(), 0u);

  // The options replace the file's limits of 2 to 8. The highest reading is 10, so nothing lies
  // above 20.
  const json fromOptions = json::parse(Run({"stats", remembered.string(), "--json", "--limits", "1=0:20"}).out);
  EXPECT_EQ(fromOptions["limits_source"], "options");
  EXPECT_EQ(fromOptions["channels"][0]["above_high_s"], 0);
}

// The limits fail for a lower bound above the upper one, for channels 3 and 0 of a record whose
// channels are 1 and 2, and for a missing equals sign. Among the energies, 5e-324 is above zero,
// so a test for positive numbers alone would let it through, and nan compares false with every
// bound.
TEST_F(StatsCommandTest, RefusesLimitsEnergiesAndMalformedValuesWithExitOne) {
  // Malformed numbers exit 1 too, never with the argument parser's own codes.
  const std::vector<std::vector<std::string>> refused = {{"--limits", "1=9:2"},
                                                          {"--limits", "3=1:2"},
                                                          {"--limits", "0=1:2"},
                                                          {"--limits", "1:2"},
                                                          {"--activation-energy", "0"},
                                                          {"--activation-energy", "-5"},
                                                          {"--activation-energy", "0.5"},
                                                          {"--activation-energy", "1000.5"},
                                                          {"--activation-energy", "inf"},
                                                          {"--activation-energy", "5e-324"},
                                                          {"--activation-energy", "nan"},
                                                          {"--activation-energy", "abc"},
                                                          {"--min-excursion", "-1"},
                                                          {"--min-excursion", "nan"},
                                                          {"--no-such-option"}};
  for (const auto& options : refused) {
    std::vector<std::string> args{"stats", record.string()};
    args.insert(args.end(), options.begin(), options.end());
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 1) << options.back();
    EXPECT_FALSE(run.err.empty()) << options.back();
  }
  // 1 is accepted where 0.5 is refused, so the lower bound lies above 0.5 and at most at 1.
  const CliRun bounds = Run({"stats", record.string(), "--json", "--activation-energy", "1"});
  ASSERT_EQ(bounds.status, 0) << bounds.err;
  EXPECT_TRUE(json::parse(bounds.out)["channels"][0]["mkt"].is_number());
  EXPECT_EQ(Run({"stats", "--help"}).status, 0);
}

}  // namespace
}  // namespace tarvin::testing
