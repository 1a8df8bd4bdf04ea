/*
 * Checks the mapping between channel kinds and their unit texts in both directions, and the
 * starting values of the logger state. SetChannelUnits writes a unit and a label into one slot of
 * the channel model, and KindFromUnitText goes from a text back to a kind. The two are not exact
 * inverses, so each has its own table of expectations.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

struct UnitCase {
  std::uint8_t kind;
  const char* unit;
  const char* label;
};

TEST(SetChannelUnits, GivesTheTextsOfEachKind) {
  // Kinds 23 and 200 get the same "Un" as kind 8, and kind 14 gets empty texts. The literals
  // before "F" are split because F is a hex digit and would otherwise be read as part of the
  // escape.
  const UnitCase cases[] = {
      {0, "oC", "Temp(oC)"}, {1, "%RH", "Humi(%RH)"}, {5, "\xA1\xE3" "F", "\xA1\xE3" "F"},
      {7, "DP", "Dew Point"}, {8, "Un", "Un"},          {10, "mV", "Voltage(mV)"},
      {14, "", ""},           {16, "PPM", "PPM"},       {22, "Klux", "Klux"},
      {23, "Un", "Un"},       {200, "Un", "Un"},
  };
  ChannelModel channels;
  for (const UnitCase& c : cases) {
    SetChannelUnits(channels, c.kind, 3);
    // The cast makes a failure print the kind as a number rather than as a character.
    EXPECT_EQ(channels.UnitText[3], c.unit) << int(c.kind);
    EXPECT_EQ(channels.UnitLabel[3], c.label) << int(c.kind);
  }
}

TEST(SetChannelUnits, UserKindsCopyTheUserTextAtCallTime) {
  ChannelModel channels;
  channels.UserUnitTexts[1] = "kPa";
  channels.Decimals[0] = 2;
  SetChannelUnits(channels, 18, 0);
  // Changing the source text afterwards must not reach the slot, which holds its own copy until
  // SetChannelUnits is called again.
  channels.UserUnitTexts[1] = "bar";
  EXPECT_EQ(channels.UnitText[0], "kPa");
  EXPECT_EQ(channels.UnitLabel[0], "kPa");
  EXPECT_EQ(channels.Decimals[0], 2);
}

TEST(SetChannelUnits, IgnoresSlotsBeyondTheTable) {
  ChannelModel channels;
  // Slot 8 is past the end of the table, so the call must write nothing at all.
  SetChannelUnits(channels, 0, 8);
  for (const auto& text : channels.UnitText) EXPECT_TRUE(text.empty());
}

TEST(KindFromUnitText, FirstMatchingKeyWins) {
  EXPECT_EQ(KindFromUnitText("Temp(oC)"), 0);
  EXPECT_EQ(KindFromUnitText("\xA1\xE6"), 0);
  EXPECT_EQ(KindFromUnitText("Humi(%RH)"), 1);
  EXPECT_EQ(KindFromUnitText("DP"), 7);
  // A label need not lead back to its kind: "Dew Point" is the label of kind 7 but gives 17, and
  // so does "PPM", the unit of kind 16.
  EXPECT_EQ(KindFromUnitText("Dew Point"), 17);
  EXPECT_EQ(KindFromUnitText("Flow"), 5);
  EXPECT_EQ(KindFromUnitText("\xA8\x48"), 5);
  EXPECT_EQ(KindFromUnitText("Lux"), 4);
  EXPECT_EQ(KindFromUnitText("uw/cm2"), 9);
  EXPECT_EQ(KindFromUnitText("PPM"), 17);
}

TEST(LoggerState, StartsZeroFilled) {
  auto state = std::make_unique<LoggerState>();
  EXPECT_EQ(state->LoggerFamily, Family::None);
  EXPECT_EQ(state->ChannelCount, 0u);
  EXPECT_EQ(state->ReadingCount, 0);
  // The last cell of the table shows that the zero fill reaches its far end.
  EXPECT_EQ(state->ReadingValues[MaxReadings - 1][MaxChannels - 1], 0.0f);
  EXPECT_EQ(state->ReadingTimes.size(), MaxReadings);
}

}  // namespace
}  // namespace tarvin
