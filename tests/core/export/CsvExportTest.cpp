/*
 * Checks the CSV text made from a logger state: a heading with the channel units, then a numbered
 * line for each reading, and the choice of delimiter.
 */
#include "core/export/CsvExport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

TEST(CsvExportTest, OneLinePerReadingWithTheChannelsDecimals) {
  auto state = std::make_unique<LoggerState>();
  state->ChannelCount = 3;
  SetChannelUnits(*state, KindTemperature, 0);
  SetChannelUnits(*state, KindFahrenheit, 1);
  state->UnitText[2] = "a,\"b\"";
  // The setting 5 yields one decimal, so 7.25 becomes 7.2, and ties go to the even digit, as 32.5
  // becomes 32 with none.
  state->Decimals = {2, 0, 5};
  state->ReadingCount = 2;
  std::memcpy(state->ReadingTimes[0].data(), "20240105070809", 14);
  std::memcpy(state->ReadingTimes[1].data(), "20240106000000", 14);
  state->ReadingValues[0] = {23.456f, 1e6f, -0.04f};
  state->ReadingValues[1] = {-1.5f, 32.5f, 7.25f};
  EXPECT_EQ(CsvText(*state),
            "SN,DATE,TIME,oC,\xC2\xB0" "F,\"a,\"\"b\"\"\"\r\n"
            "1,2024-01-05,07:08:09,23.46,1000000,-0.0\r\n"
            "2,2024-01-06,00:00:00,-1.50,32,7.2\r\n");
  const std::string semicolons = CsvText(*state, ';');
  EXPECT_EQ(semicolons.substr(0, semicolons.find("\r\n")), "SN;DATE;TIME;oC;\xC2\xB0" "F;\"a,\"\"b\"\"\"");
}

TEST(CsvExportTest, DelimitersThatWouldMixWithNumbersAreRefused) {
  for (const char c : {',', ';', '\t', '|', ' '}) EXPECT_TRUE(IsUsableCsvDelimiter(c)) << c;
  // These are refused because they can occur within numbers, times, quoting or line ends, or lie
  // outside ASCII.
  for (const char c : {'.', '-', '0', '"', ':', '\n', '\x80'}) EXPECT_FALSE(IsUsableCsvDelimiter(c)) << c;
}

}  // namespace
}  // namespace tarvin
