/*
 * Exercises the pieces a setup pane is built from: the item texts, the parsing and formatting of
 * values, the edits that carry typed text into a LoggerState, the choice of pane for a family, and
 * the layout. No logger or session takes part; panes work directly on states made by LoggerOf. An
 * edit reports whether it was Stored, Rejected or Ignored, and the tests compare that with what
 * the state and the grid then hold.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/config/PaneLayout.h"
#include "core/config/SetupPanes.h"
#include "core/families/FamilyTable.h"
#include "core/families/alder/AlderPane.h"
#include "core/families/willow/WillowPane.h"
#include "core/state/LoggerState.h"
#include "support/PaneTestSupport.h"

namespace tarvin::test {
namespace {

// The split is at the first line break alone, so the description of 114 keeps the breaks inside
// it. An item with one line has an empty description, as 109 does, and 265 yields an empty
// caption.
TEST(ItemStrings, CaptionIsTheFirstLineAndDescriptionTheRest) {
  EXPECT_EQ(ItemCaption(113), "Sampling Interval(s)");
  EXPECT_EQ(ItemDescription(113), " 1-240");
  EXPECT_EQ(ItemCaption(114), "Logging Interval(s)");
  EXPECT_EQ(ItemDescription(114), " CedarAir-Quad: 60-86400; \n Cedar-Quad: 1-86400; \n Others: 2-86400.");
  EXPECT_EQ(ItemCaption(109), "SN ");
  EXPECT_EQ(ItemDescription(109), "");
  EXPECT_EQ(ItemDescription(263), " HHMMSS e.g 170000 means 17:00:00");
  EXPECT_EQ(ItemCaption(264), "Start Threshold");
  EXPECT_EQ(ItemCaption(265), "");
  EXPECT_EQ(ItemCaption(32912), "Logging Interval(s)");
  EXPECT_EQ(ItemDescription(32912), " 2-43200");
}

// Surrounding blanks and a single sign are accepted, but anything left over makes the whole text
// invalid. The twenty nines are too large for 64 bits and give no value instead of a clipped one.
// Real numbers take a point and plain digits, without exponent, hex, nan or inf.
TEST(ItemText, NumbersAreTakenWholeOrNotAtAll) {
  EXPECT_EQ(ParseWholeNumber(" 42 "), 42);
  EXPECT_EQ(ParseWholeNumber("+7"), 7);
  EXPECT_EQ(ParseWholeNumber("-2147483648"), -2147483648LL);
  for (const char* bad : {"", " ", "abc", "12a", "1.5", "--1", "+-1", "99999999999999999999"}) {
    EXPECT_FALSE(ParseWholeNumber(bad).has_value()) << bad;
  }
  EXPECT_DOUBLE_EQ(*ParseRealNumber("-0.35"), -0.35);
  EXPECT_DOUBLE_EQ(*ParseRealNumber("12"), 12.0);
  for (const char* bad : {"", "1,5", "nan", "inf", "1e5", "0x10", "1.5.2"}) {
    EXPECT_FALSE(ParseRealNumber(bad).has_value()) << bad;
  }
  EXPECT_EQ(FormatFixed(2.5, 3, 2), "2.50");
  // The second argument is a minimum width, padded with blanks on the left, and the third is the
  // number of decimals. Longer results are not cut: 1e300 has 301 digits, and the point and one
  // decimal bring it to 303.
  EXPECT_EQ(FormatFixed(5, 3, 0), "  5");
  EXPECT_EQ(FormatFixed(-0.7, 2, 1), "-0.7");
  EXPECT_EQ(FormatFixed(1e300, 3, 1).size(), 303u);
}

// The typed name has 30 characters. The state takes the first 24 and a terminator at index 24,
// while the grid goes on showing all 30 until it is filled from the state again.
TEST(PaneEdits, NameKeeps24BytesWhileTheGridKeepsTheTypedText) {
  WillowPane pane;
  auto state = LoggerOf(Family::Willow, 5, 3);
  pane.FillGrid(false, *state);
  const std::string typed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234";
  EXPECT_EQ(pane.OnItemChanged(106, typed, *state).outcome, EditResult::Outcome::Stored);
  EXPECT_EQ(std::string(state->LoggerName.data()), typed.substr(0, 24));
  EXPECT_EQ(state->LoggerName[24], '\0');
  EXPECT_EQ(pane.Model().Value(106), typed);
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(106), typed.substr(0, 24));
}

TEST(PaneEdits, TextThatDoesNotFitItsFieldIsRefusedAndChangesNothing) {
  WillowPane pane;
  auto state = LoggerOf(Family::Willow, 5, 3);
  state->SamplingInterval = 10;
  state->LogInterval = 60;
  state->ChannelOffsets[0] = 1.5f;
  pane.FillGrid(true, *state);
  // The cases step just outside each field: 300 for the byte behind 113, 4294967296 for the
  // unsigned 32-bit 114, and 2147483648 for the signed 32-bit 126. The rest are not numbers of the
  // kind the field takes.
  struct Case {
    int item;
    const char* text;
  } const cases[] = {{113, "300"}, {113, "-1"}, {113, "ten"}, {114, "-5"}, {114, "4294967296"},
                     {114, "1.5"}, {126, "2147483648"}, {126, ""}, {151, "1.5x"}, {151, "nan"}};
  for (const Case& c : cases) {
    const EditResult result = pane.OnItemChanged(c.item, c.text, *state);
    EXPECT_EQ(result.outcome, EditResult::Outcome::Rejected) << c.item << " " << c.text;
    EXPECT_FALSE(result.message.empty());
  }
  EXPECT_EQ(state->SamplingInterval, 10);
  EXPECT_EQ(state->LogInterval, 60u);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], 1.5f);
  EXPECT_EQ(pane.Model().Value(113), "10");
  EXPECT_EQ(pane.OnItemChanged(113, "300", *state).message, "\"Sampling Interval(s)\" takes a whole number from 0 to 255.");

  // 255 is the largest value the field takes, so the upper bound is inclusive.
  EXPECT_EQ(pane.OnItemChanged(113, "255", *state).outcome, EditResult::Outcome::Stored);
  EXPECT_EQ(state->SamplingInterval, 255);
  EXPECT_EQ(pane.OnItemChanged(127, "-40", *state).outcome, EditResult::Outcome::Stored);
  EXPECT_EQ(state->AlarmLow[0], -40);
  EXPECT_EQ(pane.OnItemChanged(152, "-0.35", *state).outcome, EditResult::Outcome::Stored);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[1], -0.35f);
}

// Item 109 is shown but cannot be edited in this pane, and 999 is no item of it. Both are Ignored,
// not Rejected.
TEST(PaneEdits, ReadOnlyAndUnknownItemsAreIgnored) {
  WillowPane pane;
  auto state = LoggerOf(Family::Willow, 5, 3);
  std::memcpy(state->SerialNumber.data(), "AB12345678", 10);
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.OnItemChanged(109, "ZZ99999999", *state).outcome, EditResult::Outcome::Ignored);
  EXPECT_EQ(pane.OnItemChanged(999, "1", *state).outcome, EditResult::Outcome::Ignored);
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "AB12345678");
}

// Two rules for the same field. The exact one ignores any length other than 10 and leaves the old
// serial standing. The other keeps the first 10 characters of a longer text, but a shorter one
// clears the field to zero bytes besides returning a message.
TEST(PaneEdits, SerialNumberRules) {
  auto state = LoggerOf(Family::Rowan, 22, 1);
  std::memcpy(state->SerialNumber.data(), "AB12345678", 10);
  for (const char* text : {"123456789", "12345678901", ""}) {
    EXPECT_EQ(StoreSerialExactTen(*state, text).outcome, EditResult::Outcome::Ignored);
    EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "AB12345678");
  }
  EXPECT_EQ(StoreSerialExactTen(*state, "CD98765432").outcome, EditResult::Outcome::Stored);
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "CD98765432");

  const EditResult shortOne = StoreSerialAtLeastTen(*state, "123456789");
  EXPECT_EQ(shortOne.message,
            "Failed to synchronize configuration to the logger: The SN must includes 10 characters.");
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), std::string(10, '\0'));
  EXPECT_TRUE(StoreSerialAtLeastTen(*state, "EF1234567890").message.empty());
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "EF12345678");
}

TEST(SetupPanes, EveryFamilyFindsItsPane) {
  SetupPanes panes(Families());
  EXPECT_EQ(panes.ForFamily(Family::Willow)->Info().title, "Setup");
  // The pointers are compared: both families share one pane object, not two alike.
  EXPECT_EQ(panes.ForFamily(Family::WillowD), panes.ForFamily(Family::Willow));
  EXPECT_EQ(panes.ForFamily(Family::AlderB)->Info().paneId, AlderSetupPane);
  EXPECT_EQ(panes.ForFamily(Family::Rowan)->Info().title, "Setup (Rowan V1.0)");
  EXPECT_TRUE(panes.ForFamily(Family::Rowan)->Info().hasSyncTime);
  EXPECT_EQ(panes.ForFamily(Family::CedarOcto)->Info().title, "Setup (Cedar-Octo V1.0)");
  EXPECT_EQ(panes.ForFamily(Family::Juniper)->Info().title, "IR Data Logger Setup");
  // Looking a pane up and reading its Info does not build it.
  for (const auto& pane : panes.All()) EXPECT_FALSE(pane->Built());
}

// The help area is a fifth of the height, 90 of 450, but at least 10: a fifth of 40 would be 8.
// The grid starts at 39, below the buttons, and takes the remaining 161 of 200. With a height of
// 30 nothing remains, and its height is 0, not negative.
TEST(PaneLayout, HelpAreaAndButtons) {
  EXPECT_EQ(LayOutPane(300, 450).helpHeight, 90);
  EXPECT_EQ(LayOutPane(300, 40).helpHeight, 10);
  const PaneLayout layout = LayOutPane(100, 200);
  EXPECT_EQ(layout.read.x, 11);
  EXPECT_EQ(layout.write.x, 33);
  EXPECT_EQ(layout.syncTime.x, 77);
  EXPECT_EQ(layout.read.y, 5);
  EXPECT_EQ(layout.write.width, 29);
  EXPECT_EQ(layout.grid.x, 2);
  EXPECT_EQ(layout.grid.y, 39);
  EXPECT_EQ(layout.grid.width, 98);
  EXPECT_EQ(layout.grid.y + layout.grid.height, 200) << "the grid, help area included, ends at the bottom edge";
  EXPECT_EQ(LayOutPane(100, 30).grid.height, 0);
}

}  // namespace
}  // namespace tarvin::test
