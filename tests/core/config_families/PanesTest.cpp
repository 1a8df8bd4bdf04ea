/*
 * Drives the configuration panes of six logger families directly on preset states, with no
 * simulated logger in between. FillGrid lays out the items and, when its first argument is true,
 * shows the values of the state. OnItemChanged goes the other way and turns a typed text into a
 * change of the state, or reports why not. The tests compare both directions, along with which
 * items exist, are hidden or are read-only. Items are addressed by number, and a pane keeps the
 * layout of its first fill, so the order of fills matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/ItemStrings.h"
#include "core/families/birch/BirchPane.h"
#include "core/families/cedar_duo/CedarDuoPane.h"
#include "core/families/gas/GasPane.h"
#include "core/families/larch/LarchPane.h"
#include "core/families/pdf_data/PdfDataPane.h"
#include "core/families/spruce/SprucePane.h"
#include "core/state/SettingsPassword.h"
#include "core/config_families/BlockFixture.h"

namespace tarvin::test {
namespace {

std::vector<std::string> CategoryNames(const ConfigPane& pane) {
  std::vector<std::string> names;
  for (const PaneCategory& category : pane.Model().Categories()) names.push_back(category.name);
  return names;
}

// The category is an index in display order, and at() throws when the pane has fewer categories.
std::vector<int> ItemIds(const ConfigPane& pane, std::size_t category) {
  std::vector<int> ids;
  for (const PaneItem& entry : pane.Model().Categories().at(category).items) ids.push_back(entry.id);
  return ids;
}

// Find is dereferenced without a check, so the item must exist in the pane. Use Has for items that
// a type may lack.
bool Hidden(const ConfigPane& pane, int id) { return pane.Model().Find(id)->hidden; }
bool ReadOnly(const ConfigPane& pane, int id) { return pane.Model().Find(id)->readOnly; }

// Bits of the shown channels among the given items.
unsigned ShownMask(const ConfigPane& pane, const std::vector<int>& ids) {
  // Bits follow the position in the list and not the item number: with 126 and 129 shown and 148
  // and 149 hidden, kHighLimits gives 0x3.
  unsigned mask = 0;
  for (std::size_t c = 0; c < ids.size(); ++c) {
    if (!Hidden(pane, ids[c])) mask |= 1u << c;
  }
  return mask;
}
// Both lists are in channel order, which makes bit 0 of a mask channel 1. The numbers are not
// consecutive, as the low limits sit among the high ones and the offsets jump from 154 to 169.
const std::vector<int> kHighLimits = {126, 129, 148, 149};
const std::vector<int> kOffsets = {151, 152, 153, 154, 169, 170, 171, 172};

// The type decides which categories the first fill creates, and the letters in the names belong to
// the expected text. Startup is E for type 102 but D for type 133, which has no separate alarm
// category.
TEST(GasPane, CategoriesAreFixedByTheTypeInViewWhenBuilt) {
  const struct {
    unsigned type;
    std::vector<std::string> categories;
  } cases[] = {
      {129, {"A.System", "B.Sampling", "C.Storage", "F.Alarm Threashold", "G.Offset"}},
      {102, {"A.System", "B.Sampling", "C.Storage", "D.Alarm", "E.Startup", "F.Alarm Threashold", "G.Offset"}},
      {115, {"A.System", "B.Sampling", "C.Storage", "D.Alarm", "F.Alarm Threashold", "G.Offset"}},
      {133, {"A.System", "B.Sampling", "C.Storage", "D.Startup", "F.Alarm Threashold", "G.Offset"}},
      {64, {"A.System", "B.Sampling", "C.Storage", "G.Offset"}},
  };
  for (const auto& c : cases) {
    GasPane pane;
    auto state = PresetState(Family::Gas, c.type, 2);
    pane.FillGrid(false, *state);
    EXPECT_EQ(CategoryNames(pane), c.categories) << c.type;
  }
  GasPane pane;
  auto state = PresetState(Family::Gas, 133, 2);
  pane.FillGrid(false, *state);
  EXPECT_EQ(ItemIds(pane, 0), (std::vector<int>{106, 107, 108, 109, 110, 165}));
  EXPECT_EQ(ItemIds(pane, 1), (std::vector<int>{113, 114, 272}));
  EXPECT_EQ(ItemIds(pane, 2), (std::vector<int>{121, 122, 119}));
  EXPECT_EQ(ItemIds(pane, 3), (std::vector<int>{123, 270, 274}));
  // High and low limits alternate by channel. In the third pair the high limit is 148 and the low
  // limit 147, so the numbers cannot be used to tell the two apart.
  EXPECT_EQ(ItemIds(pane, 4), (std::vector<int>{126, 127, 129, 130, 148, 147, 149, 150}));
  EXPECT_EQ(pane.Model().Find(270)->caption, "");
}

// The pane is built for type 129, whose layout has no alarm item. Refilling it for type 102 must
// neither add the item nor fail on the values that have no place to go.
TEST(GasPane, LaterLoggerOfAnotherTypeFillsOnlyTheItemsThatExist) {
  GasPane pane;
  auto first = PresetState(Family::Gas, 129, 4);
  pane.FillGrid(true, *first);
  auto later = PresetState(Family::Gas, 102, 2);
  later->AlarmEnabled = 1;
  pane.FillGrid(true, *later);
  EXPECT_FALSE(pane.Model().Has(item::Alarm));
  EXPECT_FALSE(pane.Model().Has(item::StopMode));
}

TEST(GasPane, RealValuedLimitsShowOneDecimalAndEditsKeepBothForms) {
  GasPane pane;
  auto state = PresetState(Family::Gas, 133, 2);
  state->AlarmHighValue[0] = 25.25f;
  pane.FillGrid(true, *state);
  // 25.25 lies exactly between two tenths and is rounded to the even one, 25.2.
  EXPECT_EQ(pane.Model().Value(126), "25.2");
  EXPECT_EQ(pane.OnItemChanged(126, "12.5", *state).outcome, EditResult::Outcome::Stored);
  // One edit feeds two fields: the whole number is cut off at 12 while the real value keeps 12.5.
  EXPECT_EQ(state->AlarmHigh[0], 12);
  EXPECT_FLOAT_EQ(state->AlarmHighValue[0], 12.5f);
  pane.OnItemChanged(150, "-3.5", *state);
  // The cut goes towards zero, so -3.5 becomes -3 and not -4.
  EXPECT_EQ(state->AlarmLow[3], -3);
  EXPECT_FLOAT_EQ(state->AlarmLowValue[3], 0.0f) << "channel 4 keeps only the whole number";
  EXPECT_EQ(pane.OnItemChanged(126, "abc", *state).outcome, EditResult::Outcome::Rejected);
  // The rejected text leaves the limit as the edit before it stored it.
  EXPECT_EQ(state->AlarmHigh[0], 12);

  // Both switches show what they store.
  pane.OnItemChanged(270, "On", *state);
  EXPECT_EQ(state->GasSwitchA, 1);
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(270), "On");
}

// Each case gives all channels the offset 2.5, so differences come from the format alone. Type 64
// shows its first offset without decimals in a field three wide, and the tie rounds to the even 2.
// Types 64 to 66 format channel 1 differently from channel 2.
TEST(GasPane, OffsetFormatsFollowTheType) {
  const struct {
    unsigned type;
    std::string ch1;
    std::string ch2;
  } cases[] = {{101, "2.50", "2.50"}, {104, "2.500", "2.500"}, {64, "  2", "2.5"},
               {65, "2.50", "2.5"},   {66, "2.500", "2.5"},   {57, "2.5", "2.5"}};
  for (const auto& c : cases) {
    GasPane pane;
    auto state = PresetState(Family::Gas, c.type, 4);
    state->ChannelOffsets.fill(2.5f);
    pane.FillGrid(true, *state);
    EXPECT_EQ(pane.Model().Value(151), c.ch1) << c.type;
    EXPECT_EQ(pane.Model().Value(152), c.ch2) << c.type;
  }
  GasPane untouched;
  auto other = PresetState(Family::Gas, 200, 4);
  untouched.FillGrid(true, *other);
  EXPECT_EQ(untouched.Model().Value(151), "") << "other types do not write their offsets";
}

// The number of visible items does not simply follow the channel count. Type 129 with four
// channels shows two limits and two offsets, type 134 with four shows three of each, and type 98
// with four shows no limits but four offsets.
TEST(GasPane, VisibleLimitsAndOffsetsByTypeAndChannelCount) {
  const struct {
    unsigned type;
    std::uint32_t n;
    unsigned limits;
    unsigned offsets;
  } cases[] = {
      {102, 1, 0x1, 0x1}, {103, 2, 0x3, 0x3}, {129, 4, 0x3, 0x3}, {114, 1, 0x1, 0x1}, {115, 3, 0x3, 0x3},
      {133, 2, 0x3, 0x3}, {134, 4, 0x7, 0x7}, {64, 3, 0x0, 0x7},  {98, 4, 0x0, 0xF},  {57, 6, 0x0, 0x3},
  };
  for (const auto& c : cases) {
    GasPane pane;
    // Building with type 102 first also matters for ShownMask, which needs the listed items to
    // exist even where the type under test hides them.
    auto build = PresetState(Family::Gas, 102, 4);  // a pane with every limit item
    pane.FillGrid(false, *build);
    auto state = PresetState(Family::Gas, c.type, c.n);
    pane.FillGrid(true, *state);
    EXPECT_EQ(ShownMask(pane, kHighLimits), c.limits) << c.type << "/" << c.n;
    EXPECT_EQ(ShownMask(pane, {151, 152, 153, 154}), c.offsets) << c.type << "/" << c.n;
  }
}

// The second fill, for type 114, must not touch the stop mode, so the text that the first fill put
// there is still shown.
TEST(GasPane, StopModeOfTemperatureTypesIsLeftAlone) {
  GasPane pane;
  auto state = PresetState(Family::Gas, 102, 1);
  state->StopWhenFull = 1;
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(119), "Stop when full");
  auto later = PresetState(Family::Gas, 114, 2);
  pane.FillGrid(true, *later);
  EXPECT_EQ(pane.Model().Value(119), "Stop when full");
}

// For this type an edit of the third offset is also copied to the fourth place, and both must stay
// equal.
TEST(GasPane, ThirdOffsetOfType71IsKeptTwice) {
  GasPane pane;
  auto state = PresetState(Family::Gas, 71, 3);
  pane.FillGrid(true, *state);
  pane.OnItemChanged(153, "1.25", *state);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[2], 1.25f);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[3], 1.25f);
}

TEST(BirchPane, ModesOptionsAndTenthsOffsets) {
  BirchPane pane;
  auto state = PresetState(Family::Birch, 21, 1);
  state->DeviceState = 4;
  state->BatteryLow = 2;
  // The field is the reverse of the item: 0 is shown as On, and choosing Off below stores 1.
  state->DisplayOff = 0;
  // Offsets are kept in tenths, so 15 is shown as 1.5 and the typed -2.9 is stored as -29.
  state->ChannelOffsets[0] = 15.0f;
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(111), "Unknown");
  EXPECT_EQ(pane.Model().Value(112), "Low");
  EXPECT_EQ(pane.Model().Value(124), "On");
  EXPECT_EQ(pane.Model().Value(151), "1.5");
  EXPECT_EQ(ShownMask(pane, kHighLimits), 0x1u);
  EXPECT_EQ(ShownMask(pane, {151, 152, 153, 154}), 0x1u);
  // Three channels still show only two high limits. The second fill is what brings the new count
  // into view.
  state->ChannelCount = 3;
  pane.FillGrid(true, *state);
  EXPECT_EQ(ShownMask(pane, kHighLimits), 0x3u);

  pane.OnItemChanged(124, "Off", *state);
  pane.OnItemChanged(115, "Delete after downloading", *state);
  pane.OnItemChanged(125, "Save", *state);
  pane.OnItemChanged(118, "Delay", *state);
  pane.OnItemChanged(120, "600", *state);
  pane.OnItemChanged(152, "-2.9", *state);
  EXPECT_EQ(state->DisplayOff, 1);
  EXPECT_EQ(state->DeleteAfterDownload, 1);
  EXPECT_EQ(state->PowerSaving, 1);
  EXPECT_EQ(state->DelayedStart, 1);
  EXPECT_EQ(state->StartDelay, 600u);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[1], -29.0f);
}

TEST(LarchPane, OffsetsInTenthsRoundTrip) {
  LarchPane pane;
  auto state = PresetState(Family::Larch, 3, 2);
  pane.FillGrid(true, *state);
  pane.OnItemChanged(151, "-0.7", *state);
  // The typed -0.7 has no exact binary form, so the product with 10 is compared with the small
  // tolerance of EXPECT_FLOAT_EQ.
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], -7.0f);
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(151), "-0.7");
}

// In the offset masks, 0xF3 means bits 0, 1 and 4 to 7: items 151, 152 and 169 to 172 are shown
// while 153 and 154 are hidden. Three channels give three different results here, 0x00 for type 8,
// 0x07 for type 66 and 0xF3 for type 5, so count and type have to be looked at together.
TEST(LarchPane, VisibleChannelsByCountAndType) {
  const struct {
    std::uint32_t n;
    unsigned type;
    unsigned limits;
    unsigned offsets;
  } cases[] = {
      {1, 3, 0x1, 0x01}, {2, 3, 0x3, 0x03}, {3, 8, 0x7, 0x00},  {3, 66, 0x7, 0x07}, {3, 5, 0x3, 0xF3},
      {4, 69, 0xF, 0x0F}, {4, 96, 0x3, 0xF3}, {8, 97, 0x3, 0xFF}, {5, 3, 0x3, 0xFF},
  };
  for (const auto& c : cases) {
    LarchPane pane;
    auto state = PresetState(Family::Larch, c.type, c.n);
    pane.FillGrid(true, *state);
    EXPECT_EQ(ShownMask(pane, kHighLimits), c.limits) << c.n << "/" << c.type;
    EXPECT_EQ(ShownMask(pane, kOffsets), c.offsets) << c.n << "/" << c.type;
  }
}

// Item 248 is in both panes but shown only for type 76, whereas item 165 is missing altogether
// from the pane built for that type. Has and Hidden therefore test different things.
TEST(LarchPane, TypeItemsAndTheSerialNumber) {
  LarchPane pane76;
  auto state76 = PresetState(Family::Larch, 76, 2);
  state76->Larch76Setting = -12;
  pane76.FillGrid(true, *state76);
  EXPECT_FALSE(Hidden(pane76, 248));
  EXPECT_EQ(pane76.Model().Value(248), "-12");
  EXPECT_FALSE(pane76.Model().Has(165)) << "built for a type without a unit setting";
  pane76.OnItemChanged(248, "300", *state76);
  EXPECT_EQ(state76->Larch76Setting, 300);
  EXPECT_EQ(pane76.OnItemChanged(248, "40000", *state76).outcome, EditResult::Outcome::Rejected);

  LarchPane pane107;
  auto state107 = PresetState(Family::Larch, 107, 2);
  pane107.FillGrid(true, *state107);
  EXPECT_TRUE(Hidden(pane107, 248));
  EXPECT_TRUE(pane107.Model().Has(165));
  EXPECT_FALSE(ReadOnly(pane107, 109));
  // The item accepts typing in the pane, yet the serial number in the state has to stay as it was
  // preset.
  pane107.OnItemChanged(109, "ABCDEFGHIJ", *state107);
  EXPECT_EQ(std::string(state107->SerialNumber.data(), 10), "1234567890");
}

TEST(SprucePane, SwitchingStartModesRestoresTheValuesLastRead) {
  SprucePane pane;
  auto state = PresetState(Family::Spruce, 1, 2);
  state->StartMode = 1;
  state->StartParameter = 600;
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(118), "Delay to Start");
  EXPECT_FALSE(Hidden(pane, 120));
  EXPECT_TRUE(Hidden(pane, 263));

  // This 900 reaches the state but does not outlive a change of mode. After a visit to Timing to
  // Start, the delay is back at the 600 that the fill supplied.
  pane.OnItemChanged(120, "900", *state);
  EXPECT_EQ(state->StartParameter, 900u);
  pane.OnItemChanged(118, "Timing to Start", *state);
  EXPECT_EQ(state->StartMode, 2);
  EXPECT_TRUE(Hidden(pane, 120));
  EXPECT_FALSE(Hidden(pane, 263));
  pane.OnItemChanged(118, "Delay to Start", *state);
  EXPECT_EQ(state->StartParameter, 600u);
  EXPECT_EQ(pane.Model().Value(120), "600");
  // The time typed here survives the passage through Button to Start, which hides both parameter
  // rows, and is in the state again once Timing to Start is chosen.
  pane.OnItemChanged(263, "170000", *state);
  pane.OnItemChanged(118, "Button to Start", *state);
  EXPECT_EQ(state->StartMode, 0);
  EXPECT_TRUE(Hidden(pane, 120));
  EXPECT_TRUE(Hidden(pane, 263));
  pane.OnItemChanged(118, "Timing to Start", *state);
  EXPECT_EQ(state->StartParameter, 170000u);

  state->StartMode = 7;
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(118), "Timing to Start") << "an unknown mode leaves the items";
}

// With one channel, the limits 129 and 130 and the offset 152 of channel 2 are hidden, while the
// four categories remain.
TEST(SprucePane, OneChannelHidesChannelTwoAndShortSerialNumbersAreRefused) {
  SprucePane pane;
  auto state = PresetState(Family::Spruce, 1, 1);
  pane.FillGrid(true, *state);
  EXPECT_EQ(CategoryNames(pane), (std::vector<std::string>{"Basic", "Log Mode", "Alarm Threashold", "Offset"}));
  EXPECT_TRUE(Hidden(pane, 129));
  EXPECT_TRUE(Hidden(pane, 130));
  EXPECT_TRUE(Hidden(pane, 152));
  EXPECT_FALSE(Hidden(pane, 126));
  EXPECT_TRUE(ReadOnly(pane, 109)) << "no management password typed";
}

TEST(SprucePane, MatchingPasswordWhenBuiltOpensTheSerialNumber) {
  SprucePane pane;
  auto state = PresetState(Family::Spruce, 1, 2);
  // Hash and typed password must be in the state before the first fill, because the serial number
  // item is made read-only or writable when the pane is built.
  state->ManagementPasswordHash = HashManagementPassword("abcde");
  state->ManagementPassword = "abcde";
  pane.FillGrid(true, *state);
  ASSERT_FALSE(ReadOnly(pane, 109));
  // Nine characters are too few, so the edit yields a message and the serial number keeps its ten
  // zero bytes. The twelve characters typed afterwards are accepted and cut to the first ten.
  const EditResult result = pane.OnItemChanged(109, "123456789", *state);
  EXPECT_EQ(result.message, "Failed to synchronize configuration to the logger: The SN must includes 10 characters.");
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), std::string(10, '\0'));
  pane.OnItemChanged(109, "ABCDEFGHIJKL", *state);
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "ABCDEFGHIJ");
}

// Each mode opens at most one parameter row: 120 for modes 1 and 2, 264 for modes 3 and 4, 266 for
// mode 5 and none for mode 0. Item 266 carries two numbers in one text, separated by a semicolon.
TEST(PdfDataPane, StartModesShowTheirParameters) {
  const struct {
    std::uint8_t mode;
    const char* text;
    bool delay;
    bool threshold;
    bool range;
  } cases[] = {{0, "Start Now", false, false, false},     {1, "Delay Start", true, false, false},
               {2, "Timing Start", true, false, false},   {3, "Temp Up Start", false, true, false},
               {4, "Temp Low Start", false, true, false}, {5, "Temp Between Start", false, false, true}};
  for (const auto& c : cases) {
    PdfDataPane pane;
    auto state = PresetState(Family::PdfData, 32, 2);
    state->StartMode = c.mode;
    state->StartThreshold = 25.5f;
    state->StartRangeFirst = -1.0f;
    state->StartRangeSecond = 30.0f;
    pane.FillGrid(true, *state);
    EXPECT_EQ(pane.Model().Value(118), c.text);
    EXPECT_EQ(!Hidden(pane, 120), c.delay) << c.text;
    EXPECT_EQ(!Hidden(pane, 264), c.threshold) << c.text;
    EXPECT_EQ(!Hidden(pane, 266), c.range) << c.text;
    if (c.threshold) {
      EXPECT_EQ(pane.Model().Value(264), "25.5");
    }
    if (c.range) {
      EXPECT_EQ(pane.Model().Value(266), "-1.0;30.0");
    }
    // Choosing the same text again from any mode applies the same rows.
    PdfDataPane chooser;
    auto other = PresetState(Family::PdfData, 32, 2);
    chooser.FillGrid(true, *other);
    // Here the mode arrives as an edit instead of a fill, and it has to store the number of the
    // mode and switch the rows in the same way.
    chooser.OnItemChanged(118, c.text, *other);
    EXPECT_EQ(other->StartMode, c.mode);
    EXPECT_EQ(!Hidden(chooser, 266), c.range) << c.text;
  }
}

TEST(PdfDataPane, ItemsAndEdits) {
  PdfDataPane pane;
  auto state = PresetState(Family::PdfData, 33, 1);
  state->WorkMode = 7;
  // The value 2 also counts as repeating, and choosing Start And Stop further down stores 0.
  state->RepeatStartStop = 2;
  state->LogInterval = 600;
  pane.FillGrid(true, *state);
  EXPECT_EQ(ItemIds(pane, 0), (std::vector<int>{106, 107, 108, 109, 113, 32912, 121, 122, 165}));
  EXPECT_EQ(ItemIds(pane, 1), (std::vector<int>{267, 268, 118, 120, 264, 266}));
  EXPECT_EQ(pane.Model().Value(32912), "600");
  EXPECT_EQ(pane.Model().Find(32912)->description, " 2-43200");
  EXPECT_EQ(pane.Model().Value(267), "Recording");
  EXPECT_TRUE(ReadOnly(pane, 267));
  EXPECT_EQ(pane.Model().Value(268), "Repeat Start And Stop");
  EXPECT_TRUE(Hidden(pane, 152));

  // Both halves of the text are stored. A text with a single number is ignored and one with a half
  // that is no number is rejected, and after both the first value is still 10.5.
  pane.OnItemChanged(266, "10.5;20", *state);
  EXPECT_FLOAT_EQ(state->StartRangeFirst, 10.5f);
  EXPECT_FLOAT_EQ(state->StartRangeSecond, 20.0f);
  EXPECT_EQ(pane.OnItemChanged(266, "10.5", *state).outcome, EditResult::Outcome::Ignored);
  EXPECT_EQ(pane.OnItemChanged(266, "x;1", *state).outcome, EditResult::Outcome::Rejected);
  EXPECT_FLOAT_EQ(state->StartRangeFirst, 10.5f);
  pane.OnItemChanged(268, "Start And Stop", *state);
  EXPECT_EQ(state->RepeatStartStop, 0);
  pane.OnItemChanged(32912, "3600", *state);
  EXPECT_EQ(state->LogInterval, 3600u);
  pane.OnItemChanged(118, "no such mode", *state);
  EXPECT_EQ(state->StartMode, 0);
}

TEST(CedarDuoPane, ModelNamesAndStartMode) {
  CedarDuoPane pane;
  auto state = PresetState(Family::CedarDuo, 39, 1);
  // Copies exactly eight characters without a terminator, which is why the checks below build
  // their strings with a length of 8.
  std::memcpy(state->ModelText.data(), "CD-39-AB", 8);
  state->StartMode = 2;
  state->StartParameter = 83000;
  pane.FillGrid(true, *state);
  EXPECT_EQ(CategoryNames(pane), (std::vector<std::string>{"Basic", "Log Mode", "Offset", "Channel Name"}));
  EXPECT_EQ(pane.Model().Value(107), "2 channel temp.");
  EXPECT_EQ(pane.Model().Value(108), "CD-39-AB");
  EXPECT_FALSE(ReadOnly(pane, 108));
  EXPECT_EQ(pane.Model().Value(118), "Timing Start");
  EXPECT_EQ(pane.Model().Value(120), "83000");
  EXPECT_FALSE(Hidden(pane, 152)) << "nothing is hidden on this pane";
  EXPECT_EQ(pane.Model().Value(176), "keep");

  // A model text longer than eight characters is cut, here to NEW MODE. The shorter AB is then
  // filled up with six zeros, so nothing of the longer text stays behind it.
  pane.OnItemChanged(108, "NEW MODEL TEXT", *state);
  EXPECT_EQ(std::string(state->ModelText.data(), 8), "NEW MODE");
  pane.OnItemChanged(108, "AB", *state);
  EXPECT_EQ(std::string(state->ModelText.data(), 8), std::string("AB\0\0\0\0\0\0", 8));
  pane.OnItemChanged(177, "Room 2", *state);
  EXPECT_EQ(state->ChannelNames[1], "Room 2");
  pane.OnItemChanged(118, "Delay Start", *state);
  EXPECT_EQ(state->StartMode, 1);
  // A text that matches no mode sets the start mode back to 0, although it was 1 just before.
  pane.OnItemChanged(118, "whatever", *state);
  EXPECT_EQ(state->StartMode, 0);
}

}  // namespace
}  // namespace tarvin::test
