// Workbooks saved by other programs (made once by
// tests/data/workbooks/make_fixtures.py) import to the readings they hold.
#include <gtest/gtest.h>

#include <memory>

#include "core/export/WorkbookImport.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/base/Cp936.h"

namespace tarvin {
namespace {

const std::filesystem::path Fixtures = std::filesystem::path(TARVIN_TEST_DATA_DIR) / "workbooks";

// One expected row: a stamp of 14 digits and one value per channel, in column order.
struct ExpectedReading {
  const char* stamp;
  std::vector<float> values;
};

// Compares just the channels listed in each row, so callers check ChannelCount themselves first. A
// wrong count of readings ends this helper before it looks at rows, but the calling test carries
// on.
void ExpectReadings(const LoggerState& state, const std::vector<ExpectedReading>& readings) {
  ASSERT_EQ(state.ReadingCount, static_cast<std::int32_t>(readings.size()));
  for (std::size_t r = 0; r < readings.size(); ++r) {
    // Takes exactly 14 characters instead of relying on a terminator after the stamp.
    EXPECT_EQ(std::string(state.ReadingTimes[r].data(), 14), readings[r].stamp) << "reading " << r;
    for (std::size_t c = 0; c < readings[r].values.size(); ++c) {
      EXPECT_FLOAT_EQ(state.ReadingValues[r][c], readings[r].values[c]) << "reading " << r << " channel " << c;
    }
  }
}

TEST(WorkbookFixturesTest, OpenpyxlWorkbook) {
  auto state = std::make_unique<LoggerState>();
  // Reads straight into the state; the returned text is used here just to report an error.
  const Result<std::string> result = ReadWorkbookReadings(Fixtures / "openpyxl_two_channels.xlsx", *state);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(std::string(state->LoggerName.data()), "ColdRoom2");
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "0012345678");
  // The kinds and readings below are indexed by channel, so a wrong count has to stop the test
  // here.
  ASSERT_EQ(state->ChannelCount, 2u);
  EXPECT_EQ(state->ChannelKinds[0], KindTemperature);
  EXPECT_EQ(state->ChannelKinds[1], KindHumidity);
  // B3 says 5; the sheet holds 4.
  ExpectReadings(*state, {{"20240105070809", {21.5f, 45.25f}},
                          {"20240105071809", {21.75f, 46.0f}},
                          {"20240105072809", {22.0f, 47.0f}},
                          {"20240105073809", {-3.5f, 48.5f}}});
}

// Eight channels carry both a name and a unit, so this test checks names as well as kinds.
TEST(WorkbookFixturesTest, LibreOfficeWorkbook) {
  auto state = std::make_unique<LoggerState>();
  const Result<std::string> result = ReadWorkbookReadings(Fixtures / "libreoffice_eight_channels.xlsx", *state);
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(std::string(state->LoggerName.data()), "OctoLogger");
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "TV00000001");
  ASSERT_EQ(state->ChannelCount, 8u);
  // Written in UTF-8 here, while the state keeps names in code page 936; the loop converts each
  // stored name before comparing. The two temperature channels, first and last, show that a kind
  // may occur twice.
  const std::vector<std::string> names = {"温度1", "湿度", "露点", "华氏", "光照", "紫外", "压力", "温度2"};
  const std::vector<std::uint8_t> kinds = {KindTemperature, KindHumidity, KindDewPoint, KindFahrenheit,
                                           KindLux,         KindUv,       KindUser1,    KindTemperature};
  for (std::size_t c = 0; c < 8; ++c) {
    EXPECT_EQ(Cp936ToUtf8(state->ChannelNames[c]), names[c]);
    EXPECT_EQ(state->ChannelKinds[c], kinds[c]) << c;
  }
  // The pressure channel has no kind of its own: it becomes KindUser1, and its unit text is what
  // still tells the user what is measured.
  EXPECT_EQ(state->UnitText[6], "kPa");
  // Shown day first in the sheet; the formula in the second reading counts by its stored result.
  ExpectReadings(*state, {{"20240105070809", {20.0f, 21.25f, 22.5f, 23.75f, 25.0f, 26.25f, 27.5f, 28.75f}},
                          {"20240105130000", {21.0f, 22.25f, 23.5f, 24.75f, 26.0f, 27.25f, 28.5f, 29.75f}},
                          {"20240106000001", {22.5f, 23.75f, 25.0f, 26.25f, 27.5f, 28.75f, 30.0f, 31.25f}}});
}

}  // namespace
}  // namespace tarvin
