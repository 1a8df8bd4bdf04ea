// Every family's setup pane: its items, what hides them or makes them
// read-only, and the values it shows and takes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/config/ItemStrings.h"
#include "core/families/alder/AlderPane.h"
#include "core/families/alder/AlderRules.h"
#include "core/families/alder/AlderSettings.h"
#include "core/families/birch/BirchPane.h"
#include "core/families/cedar_duo/CedarDuoPane.h"
#include "core/families/cedar_octo/CedarOctoPane.h"
#include "core/families/cedar_octo/CedarOctoRules.h"
#include "core/families/gas/GasPane.h"
#include "core/families/gas/GasSettings.h"
#include "core/families/juniper/JuniperPane.h"
#include "core/families/juniper/JuniperRules.h"
#include "core/families/juniper/JuniperSettings.h"
#include "core/families/larch/LarchPane.h"
#include "core/families/larch/LarchSettings.h"
#include "core/families/pdf_data/PdfDataPane.h"
#include "core/families/pdf_data/PdfDataSettings.h"
#include "core/families/rowan/RowanPane.h"
#include "core/families/spruce/SprucePane.h"
#include "core/families/willow/WillowPane.h"
#include "core/families/willow/WillowRules.h"
#include "core/state/SettingsPassword.h"
#include "support/BlockFixture.h"
#include "support/PaneTestSupport.h"

namespace tarvin::test {
namespace {

// Keeps the model's order, so comparing with a list also fixes the sequence of the categories.
std::vector<std::string> CategoryNames(const ConfigPane& pane) {
  std::vector<std::string> names;
  for (const PaneCategory& category : pane.Model().Categories()) names.push_back(category.name);
  return names;
}

// Ids come in row order, so a test comparing them fails when rows are swapped as well as when one
// is added or lost.
std::vector<int> ItemIds(const ConfigPane& pane, std::size_t category) {
  std::vector<int> ids;
  for (const PaneItem& entry : pane.Model().Categories().at(category).items) ids.push_back(entry.id);
  return ids;
}

// The id must exist in the model, because the result of Find is used at once. Where a type can
// leave an item out, ask Has first.
bool Hidden(const ConfigPane& pane, int id) { return pane.Model().Find(id)->hidden; }
bool ReadOnly(const ConfigPane& pane, int id) { return pane.Model().Find(id)->readOnly; }

// Bits of the shown channels among the given items.
unsigned ShownMask(const ConfigPane& pane, const std::vector<int>& ids) {
  // Bit c stands for ids[c], so the order of the list decides the meaning: with kHighLimits, 0x3
  // says that 126 and 129 are shown and 148 and 149 are hidden.
  unsigned mask = 0;
  for (std::size_t c = 0; c < ids.size(); ++c) {
    if (!Hidden(pane, ids[c])) mask |= 1u << c;
  }
  return mask;
}
// One id for each channel, in channel order. The ids themselves do not run on evenly, so a
// channel's id cannot be worked out by adding to the first.
const std::vector<int> kHighLimits = {126, 129, 148, 149};
const std::vector<int> kOffsets = {151, 152, 153, 154, 169, 170, 171, 172};
// High and low limit alternate, channel by channel. In the third pair the high limit is 148 and
// the low one 147, so the numbers go down there.
const std::vector<int> kLimits = {126, 127, 129, 130, 148, 147, 149, 150};
const std::vector<int> kNames = {176, 177, 178, 179, 180, 181, 182, 183};

// Configures a password and types the same one, since a pane opens its locked items only when the
// two match. A failed ASSERT leaves just this helper; the calling test carries on with a locked
// state.
void Unlock(LoggerState& state) {
  ASSERT_TRUE(SetManagementPassword(state, "abcde"));
  state.ManagementPassword = "abcde";
}

// The first FillGrid builds the categories from the type in the state, so each case needs a pane
// of its own. Names are compared letter by letter, with their spelling and their leading letters;
// Startup, for example, is E for type 102 but D for type 133.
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
  EXPECT_EQ(ItemIds(pane, 4), (std::vector<int>{126, 127, 129, 130, 148, 147, 149, 150}));
  // Rows the loggers' own table leaves unnamed get a caption of ours.
  EXPECT_EQ(pane.Model().Find(270)->caption, "Switch A");
}

// Type 129 builds no alarm or stop mode items, while a type 102 state has values for both. The
// second fill must pass over the missing items and must not add them to the finished pane.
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
  // 25.25 lies exactly between two one-decimal texts, and the formatting rounds such a tie to the
  // even digit, giving 25.2.
  GasSettings::Of(*state).AlarmHighValue[0] = 25.25f;
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(126), "25.2");
  EXPECT_EQ(pane.OnItemChanged(126, "12.5", *state).outcome, EditResult::Outcome::Stored);
  // One edit feeds two fields: the whole-number limit drops the fraction and the real value keeps
  // it.
  EXPECT_EQ(state->AlarmHigh[0], 12);
  EXPECT_FLOAT_EQ(GasSettings::Of(*state).AlarmHighValue[0], 12.5f);
  // Item 150 is the low limit of channel 4. The cut goes toward zero, so -3.5 is stored as -3.
  pane.OnItemChanged(150, "-3.5", *state);
  EXPECT_EQ(state->AlarmLow[3], -3);
  EXPECT_FLOAT_EQ(GasSettings::Of(*state).AlarmLowValue[3], 0.0f) << "channel 4 keeps only the whole number";
  // Text that is not a number is refused before anything is stored, so the 12 from the earlier
  // edit stays.
  EXPECT_EQ(pane.OnItemChanged(126, "abc", *state).outcome, EditResult::Outcome::Rejected);
  EXPECT_EQ(state->AlarmHigh[0], 12);

  // Both switches show what they store.
  pane.OnItemChanged(270, "On", *state);
  EXPECT_EQ(GasSettings::Of(*state).SwitchA, 1);
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(270), "On");
}

// All offsets are 2.5, so differences in the texts come from the type alone. Types 101 and 104 use
// one format for both channels, while 65 and 66 give only the first channel more decimals. Type 64
// prints its first offset as a whole number padded to three places; the tie at 2.5 rounds to the
// even 2.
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

// The masks depend on type and channel count together. Type 134 with four channels shows three
// limits and three offsets, 0x7, and type 57 shows two offsets even with six channels. Types 64,
// 98 and 57 show no limits at all, although the pane was built with the items.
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
    auto build = PresetState(Family::Gas, 102, 4);  // a pane with every limit item
    pane.FillGrid(false, *build);
    auto state = PresetState(Family::Gas, c.type, c.n);
    pane.FillGrid(true, *state);
    EXPECT_EQ(ShownMask(pane, kHighLimits), c.limits) << c.type << "/" << c.n;
    EXPECT_EQ(ShownMask(pane, {151, 152, 153, 154}), c.offsets) << c.type << "/" << c.n;
  }
}

// Refilling for type 114 does not touch item 119, so the text from the type 102 logger is still
// there afterwards.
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

// For type 71 an edit of the third offset is stored at index 2 and again at index 3, so the two
// stay equal after an edit through the pane.
TEST(GasPane, ThirdOffsetOfType71IsKeptTwice) {
  GasPane pane;
  auto state = PresetState(Family::Gas, 71, 3);
  pane.FillGrid(true, *state);
  pane.OnItemChanged(153, "1.25", *state);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[2], 1.25f);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[3], 1.25f);
}

// This pane holds offsets in the state as tenths: 15.0 is shown as 1.5, and typing -2.9 stores
// -29. That matches the birch block code, which passes the number on without scaling. Limits stop
// at two channels, so a count of three still gives the mask 0x3.
TEST(BirchPane, ModesOptionsAndTenthsOffsets) {
  BirchPane pane;
  auto state = PresetState(Family::Birch, 21, 1);
  state->DeviceState = 4;
  state->BatteryLow = 2;
  state->DisplayOff = 0;
  state->ChannelOffsets[0] = 15.0f;
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(111), "Unknown");
  EXPECT_EQ(pane.Model().Value(112), "Low");
  EXPECT_EQ(pane.Model().Value(124), "On");
  EXPECT_EQ(pane.Model().Value(151), "1.5");
  EXPECT_EQ(ShownMask(pane, kHighLimits), 0x1u);
  EXPECT_EQ(ShownMask(pane, {151, 152, 153, 154}), 0x1u);
  state->ChannelCount = 3;
  pane.FillGrid(true, *state);
  EXPECT_EQ(ShownMask(pane, kHighLimits), 0x3u);

  // The item speaks of the display being on while the field says it is off, so the two run
  // opposite ways: Off stores 1.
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

// The state counts in tenths, so -0.7 is stored as -7. The second fill rebuilds the text from the
// state, which shows that reading and writing use the same factor.
TEST(LarchPane, OffsetsInTenthsRoundTrip) {
  LarchPane pane;
  auto state = PresetState(Family::Larch, 3, 2);
  pane.FillGrid(true, *state);
  pane.OnItemChanged(151, "-0.7", *state);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], -7.0f);
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(151), "-0.7");
}

// The mask 0xF3 is 1111 0011 in binary: offsets 1, 2 and 5 to 8 are shown, 3 and 4 hidden. Three
// channels do not always mean three rows; type 5 shows two limits where types 8 and 66 show three,
// and type 8 shows no offsets.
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

TEST(LarchPane, TypeItemsAndTheSerialNumber) {
  LarchPane pane76;
  auto state76 = PresetState(Family::Larch, 76, 2);
  LarchSettings::Of(*state76).Type76Setting = -12;
  pane76.FillGrid(true, *state76);
  EXPECT_FALSE(Hidden(pane76, 248));
  EXPECT_EQ(pane76.Model().Value(248), "-12");
  EXPECT_FALSE(pane76.Model().Has(165)) << "built for a type without a unit setting";
  pane76.OnItemChanged(248, "300", *state76);
  EXPECT_EQ(LarchSettings::Of(*state76).Type76Setting, 300);
  // Negative numbers are accepted, but 40000 is refused; it is more than a signed 16-bit number
  // can hold.
  EXPECT_EQ(pane76.OnItemChanged(248, "40000", *state76).outcome, EditResult::Outcome::Rejected);

  LarchPane pane107;
  auto state107 = PresetState(Family::Larch, 107, 2);
  pane107.FillGrid(true, *state107);
  EXPECT_TRUE(Hidden(pane107, 248));
  EXPECT_TRUE(pane107.Model().Has(165));
  EXPECT_FALSE(ReadOnly(pane107, 109));
  // The row is not read-only, yet an edit leaves the serial number in the state as it was.
  pane107.OnItemChanged(109, "ABCDEFGHIJ", *state107);
  EXPECT_EQ(std::string(state107->SerialNumber.data(), 10), "1234567890");
}

// Items 120 and 263 are the delay and timing forms of one StartParameter, and the mode decides
// which of them is shown. Changing the mode through item 118 therefore has to swap the rows and
// also put a fitting value back into the state.
TEST(SprucePane, SwitchingStartModesRestoresTheValuesLastRead) {
  SprucePane pane;
  auto state = PresetState(Family::Spruce, 1, 2);
  state->StartMode = 1;
  state->StartParameter = 600;
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.Model().Value(118), "Delay to Start");
  EXPECT_FALSE(Hidden(pane, 120));
  EXPECT_TRUE(Hidden(pane, 263));

  pane.OnItemChanged(120, "900", *state);
  EXPECT_EQ(state->StartParameter, 900u);
  pane.OnItemChanged(118, "Timing to Start", *state);
  EXPECT_EQ(state->StartMode, 2);
  EXPECT_TRUE(Hidden(pane, 120));
  EXPECT_FALSE(Hidden(pane, 263));
  // Going back to the delay mode brings 600, the value FillGrid took from the state, and not the
  // 900 typed since.
  pane.OnItemChanged(118, "Delay to Start", *state);
  EXPECT_EQ(state->StartParameter, 600u);
  EXPECT_EQ(pane.Model().Value(120), "600");
  // This value is typed while the delay mode is active. It must outlast the switch to the button
  // mode and return with the timing mode.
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

// With one channel both limits and the offset of channel 2 are hidden, but the categories around
// them remain.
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
  // Stored hash and typed password are both in place before the first fill, which is when the pane
  // decides whether the serial number can be edited.
  state->ManagementPasswordHash = HashManagementPassword("abcde");
  state->ManagementPassword = "abcde";
  pane.FillGrid(true, *state);
  ASSERT_FALSE(ReadOnly(pane, 109));
  // Nine characters are one too few: the edit returns the message, and the serial number in the
  // state is ten zero bytes afterwards.
  const EditResult result = pane.OnItemChanged(109, "123456789", *state);
  EXPECT_EQ(result.message, "Failed to synchronize configuration to the logger: The SN must includes 10 characters.");
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), std::string(10, '\0'));
  // A text that is too long is not refused but cut, so the first ten of these twelve characters
  // are stored.
  pane.OnItemChanged(109, "ABCDEFGHIJKL", *state);
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "ABCDEFGHIJ");
}

// Each mode shows the rows it needs: 120 for modes 1 and 2, 264 for modes 3 and 4, 266 for mode 5,
// and none of the three for mode 0. All parameters are set in every case, so a row shown by
// mistake would not be hidden by a missing value.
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
    PdfDataSettings::Of(*state).StartThreshold = 25.5f;
    PdfDataSettings::Of(*state).StartRangeFirst = -1.0f;
    PdfDataSettings::Of(*state).StartRangeSecond = 30.0f;
    pane.FillGrid(true, *state);
    EXPECT_EQ(pane.Model().Value(118), c.text);
    EXPECT_EQ(!Hidden(pane, 120), c.delay) << c.text;
    EXPECT_EQ(!Hidden(pane, 264), c.threshold) << c.text;
    EXPECT_EQ(!Hidden(pane, 266), c.range) << c.text;
    if (c.threshold) {
      EXPECT_EQ(pane.Model().Value(264), "25.5");
    }
    if (c.range) {
      // Both ends of the range share one item, each with one decimal and joined by a semicolon.
      EXPECT_EQ(pane.Model().Value(266), "-1.0;30.0");
    }
    // Choosing the same text again from any mode applies the same rows.
    PdfDataPane chooser;
    auto other = PresetState(Family::PdfData, 32, 2);
    chooser.FillGrid(true, *other);
    chooser.OnItemChanged(118, c.text, *other);
    EXPECT_EQ(other->StartMode, c.mode);
    EXPECT_EQ(!Hidden(chooser, 266), c.range) << c.text;
  }
}

// This pane shows LogInterval in item 32912 rather than in 114, the id the other panes here use.
// The description is compared with its leading blank.
TEST(PdfDataPane, ItemsAndEdits) {
  PdfDataPane pane;
  auto state = PresetState(Family::PdfData, 33, 1);
  PdfDataSettings::Of(*state).WorkMode = 7;
  PdfDataSettings::Of(*state).RepeatStartStop = 2;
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

  // The text is split at the semicolon, and each half is read as a number of its own.
  pane.OnItemChanged(266, "10.5;20", *state);
  EXPECT_FLOAT_EQ(PdfDataSettings::Of(*state).StartRangeFirst, 10.5f);
  EXPECT_FLOAT_EQ(PdfDataSettings::Of(*state).StartRangeSecond, 20.0f);
  // Without a semicolon there is no pair to read and the edit is ignored, whereas a pair with an
  // unreadable half is rejected. Neither outcome may change the stored range, which is checked
  // below.
  EXPECT_EQ(pane.OnItemChanged(266, "10.5", *state).outcome, EditResult::Outcome::Ignored);
  EXPECT_EQ(pane.OnItemChanged(266, "x;1", *state).outcome, EditResult::Outcome::Rejected);
  EXPECT_FLOAT_EQ(PdfDataSettings::Of(*state).StartRangeFirst, 10.5f);
  pane.OnItemChanged(268, "Start And Stop", *state);
  EXPECT_EQ(PdfDataSettings::Of(*state).RepeatStartStop, 0);
  pane.OnItemChanged(32912, "3600", *state);
  EXPECT_EQ(state->LogInterval, 3600u);
  pane.OnItemChanged(118, "no such mode", *state);
  EXPECT_EQ(state->StartMode, 0);
}

TEST(CedarDuoPane, ModelNamesAndStartMode) {
  CedarDuoPane pane;
  auto state = PresetState(Family::CedarDuo, 39, 1);
  // The model text is a fixed field of eight characters, copied here without a closing zero, so it
  // is read back by length.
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

  pane.OnItemChanged(108, "NEW MODEL TEXT", *state);
  EXPECT_EQ(std::string(state->ModelText.data(), 8), "NEW MODE");
  // The rest of the field must be filled with zeros; otherwise the end of the longer text stored
  // just before would show up behind AB.
  pane.OnItemChanged(108, "AB", *state);
  EXPECT_EQ(std::string(state->ModelText.data(), 8), std::string("AB\0\0\0\0\0\0", 8));
  pane.OnItemChanged(177, "Room 2", *state);
  EXPECT_EQ(state->ChannelNames[1], "Room 2");
  pane.OnItemChanged(118, "Delay Start", *state);
  EXPECT_EQ(state->StartMode, 1);
  // An unknown text does not keep the current mode here: it was 1 and falls back to 0.
  pane.OnItemChanged(118, "whatever", *state);
  EXPECT_EQ(state->StartMode, 0);
}

// In the layout texts an r behind an id marks a read-only item and an h a hidden one; ids without
// a letter are shown and editable. A second FillGrid must not append the same categories again.
TEST(WillowPane, StructureIsBuiltOnce) {
  WillowPane pane;
  auto state = LoggerOf(Family::Willow, 5, 3);
  pane.FillGrid(false, *state);
  const std::vector<std::string> expected = {
      "A.System: 106 109r 107r 108r 110r",
      "B.Sampling: 113 114",
      "C.Storage: 121r 155r 122r",
      "Alarm Threashold: 126 127 129 130 148 147 149 150",
      "D.Offset: 151 152 153 154 169 170 171 172",
  };
  EXPECT_EQ(Layout(pane.Model()), expected);
  pane.FillGrid(false, *state);
  EXPECT_EQ(Layout(pane.Model()).size(), expected.size());
}

// Expected rows are written as Shown prints them: hidden items are left out, and an r marks
// read-only ones. For type 5 the channel count decides how many offsets and limits appear, up to
// four. With six channels the offsets become read-only until the password matches. Type 1 with a
// count of 0 still shows the first offset and all limits. WillowD shows no limits, and item 155
// appears for the Willow family alone.
TEST(WillowPane, HideAndReadOnlyRules) {
  struct Case {
    Family family;
    unsigned type;
    std::uint32_t channels;
    bool unlocked;
    const char* offsets;
    const char* limits;
    bool manuShown;
  } const cases[] = {
      {Family::Willow, 5, 1, false, "151", "126 127", true},
      {Family::Willow, 5, 3, false, "151 152 153", "126 127 129 130 148 147", true},
      {Family::Willow, 5, 4, false, "151 152 153 154", "126 127 129 130 148 147 149 150", true},
      {Family::Willow, 5, 6, false, "151r 152r 153r 154r", "126 127 129 130 148 147 149 150", true},
      {Family::Willow, 5, 6, true, "151 152 153 154", "126 127 129 130 148 147 149 150", true},
      {Family::Willow, 1, 0, false, "151", "126 127 129 130 148 147 149 150", true},
      {Family::Willow, 4, 8, false, "151 152 153 154", "126 127 129 130 148 147 149 150", true},
      {Family::Willow, 6, 6, false, "151 152 153 154", "126 127 129 130 148 147 149 150", true},
      {Family::WillowD, 54, 4, false, "151 152 153 154", "", false},
      {Family::WillowB, 41, 4, false, "151 152 153 154", "126 127 129 130 148 147 149 150", false},
      {Family::WillowC, 40, 4, false, "151 152 153 154", "126 127 129 130 148 147 149 150", false},
  };
  for (const Case& c : cases) {
    WillowPane pane;
    auto state = LoggerOf(c.family, c.type, c.channels);
    if (c.unlocked) Unlock(*state);
    // The first call builds the pane and the second fills it from the state, so the rules are
    // checked as they stand after a refresh.
    pane.FillGrid(false, *state);
    pane.FillGrid(true, *state);
    const std::string what = std::string(FamilyName(c.family)) + " type " + std::to_string(c.type) + " n " +
                             std::to_string(c.channels);
    EXPECT_EQ(Shown(pane.Model(), kOffsets), c.offsets) << what;
    EXPECT_EQ(Shown(pane.Model(), kLimits), c.limits) << what;
    EXPECT_EQ(!pane.Model().Find(155)->hidden, c.manuShown) << what;
  }
}

// Each fill compares the typed password with the configured one anew, so a pane already built can
// open later. While no password is configured, neither a typed word nor a cleared entry opens the
// offsets.
TEST(WillowPane, OffsetsUnlockOnlyForTheConfiguredPassword) {
  WillowPane pane;
  auto state = LoggerOf(Family::Willow, 5, 6);
  state->ManagementPassword = "maint";  // no password is built in
  pane.FillGrid(true, *state);
  EXPECT_EQ(Shown(pane.Model(), kOffsets), "151r 152r 153r 154r");
  state->ManagementPassword.clear();
  pane.FillGrid(true, *state);
  EXPECT_EQ(Shown(pane.Model(), kOffsets), "151r 152r 153r 154r");
  Unlock(*state);
  state->ManagementPassword = "ABCDE";  // case matters
  pane.FillGrid(true, *state);
  EXPECT_EQ(Shown(pane.Model(), kOffsets), "151r 152r 153r 154r");
  state->ManagementPassword = "abcde";
  pane.FillGrid(true, *state);
  EXPECT_EQ(Shown(pane.Model(), kOffsets), "151 152 153 154");
}

TEST(WillowPane, ValuesAfterARefresh) {
  WillowPane pane;
  auto state = LoggerOf(Family::Willow, 54, 4);
  std::memcpy(state->LoggerName.data(), "Freezer", 7);
  std::memcpy(state->SerialNumber.data(), "WL00000042", 10);
  std::memcpy(state->ModelText.data(), "WL-300XY", 8);
  // The length is given because the text has a zero byte in the middle, where a string copy would
  // stop. The pane has to skip that byte and show V1.2, not end at V1.
  std::memcpy(state->FirmwareText.data(), "V1\0.2", 5);
  state->SamplingInterval = 5;
  state->LogInterval = 600;
  state->LogCount = 12;
  state->LogCapacity = 16000;
  state->ManualLogCount = 3;
  state->ChannelOffsets = {2.5f, -0.25f, 0, 0, 1.25f};
  pane.FillGrid(true, *state);
  const PaneModel& m = pane.Model();
  EXPECT_EQ(m.Value(106), "Freezer");
  EXPECT_EQ(m.Value(109), "WL00000042");
  EXPECT_EQ(m.Value(107), "data logger");
  // Two of the eight model characters are dropped from the display, so WL-300XY appears as WL-300.
  EXPECT_EQ(m.Value(108), "WL-300");
  EXPECT_EQ(m.Value(110), "V1.2");
  EXPECT_EQ(m.Value(113), "5");
  EXPECT_EQ(m.Value(114), "600");
  EXPECT_EQ(m.Value(121), "12");
  EXPECT_EQ(m.Value(155), "3");
  EXPECT_EQ(m.Value(122), "16000");
  EXPECT_EQ(m.Value(151), "2.50");
  EXPECT_EQ(m.Value(152), "-0.25");
  EXPECT_EQ(m.Value(169), "1.2");  // CH5-CH8 always one decimal
  // The number of decimals for the first four channels is chosen at each fill: type 54 shows 2.50,
  // and the same pane shows 2.5 once the type is 5.
  state->DeviceTypeCode = 5;
  pane.FillGrid(true, *state);
  EXPECT_EQ(m.Value(151), "2.5");
}

// The items are built once, but which of them are shown or locked is worked out at each fill. Two
// channels show two offsets and two names, and the offsets are read-only because no password was
// set.
TEST(CedarOctoPane, ItemsFollowTheTypeAndTheChannelCount) {
  CedarOctoPane pane;
  auto state = LoggerOf(Family::CedarOcto, 112, 2);
  pane.FillGrid(false, *state);
  EXPECT_EQ(Layout(pane.Model()), (std::vector<std::string>{
                                      "A.System: 106 109r 107r 108r 110r",
                                      "B.Sampling: 113 114",
                                      "C.Storage: 121r 122r",
                                      "D.Offset: 151 152 153 154 169 170 171 172",
                                      "E.Channel Name: 176 177 178 179 180 181 182 183",
                                  }));
  pane.FillGrid(true, *state);
  EXPECT_EQ(Shown(pane.Model(), kOffsets), "151r 152r");
  EXPECT_EQ(Shown(pane.Model(), kNames), "176 177");

  // A type-80 logger read later in the same run.
  auto octo = LoggerOf(Family::CedarOcto, 80, 8);
  // The password is set after the pane was built and still opens the offsets, as the lock is
  // checked again by the fill.
  Unlock(*octo);
  pane.FillGrid(true, *octo);
  EXPECT_EQ(Shown(pane.Model(), kOffsets), "151 152 153 154 169 170 171 172");
  EXPECT_EQ(Shown(pane.Model(), kNames), "176 177 178 179 180 181 182 183");
  EXPECT_FALSE(pane.Model().Has(165));

  // Changing nothing but the type to 50 hides every channel name, even with eight channels.
  octo->DeviceTypeCode = 50;
  pane.FillGrid(true, *octo);
  EXPECT_EQ(Shown(pane.Model(), kNames), "");
}

TEST(CedarOctoPane, UnitItemExistsOnlyWhenFirstBuiltForType81) {
  CedarOctoPane pane;
  auto state = LoggerOf(Family::CedarOcto, 81, 8);
  state->TemperatureUnit = 0;
  pane.FillGrid(true, *state);
  // Find can return null, so the pointer is checked with ASSERT, which ends the test before the
  // lines below use it.
  const PaneItem* unit = pane.Model().Find(165);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->readOnly);
  EXPECT_EQ(unit->value, "F");
  EXPECT_EQ(unit->choices, (std::vector<std::string>{"F", "C"}));
}

// Every blank is removed, inside the text too. The CedarDuo pane differs here and stores Room 2 as
// typed.
TEST(CedarOctoPane, ChannelNamesLoseTheirBlanks) {
  CedarOctoPane pane;
  auto state = LoggerOf(Family::CedarOcto, 80, 8);
  pane.FillGrid(true, *state);
  pane.OnItemChanged(177, "Room 2 North", *state);
  EXPECT_EQ(state->ChannelNames[1], "Room2North");
}

// The sampling item exists for both families, but only an AlderB logger fills it and makes it
// editable. One pane is used for both, so the fill has to set the read-only mark in both
// directions.
TEST(RowanPane, SamplingIntervalIsOnlyEditableForAlderB) {
  RowanPane pane;
  auto rowan = LoggerOf(Family::Rowan, 22, 1);
  rowan->SamplingInterval = 33;
  rowan->ChannelOffsets[0] = 5.0f;
  pane.FillGrid(false, *rowan);
  EXPECT_EQ(Layout(pane.Model()), (std::vector<std::string>{"A.System: 106 109 107r 108r", "B.Sampling: 113 114",
                                                             "C.Storage: 121r 122r", "D.Offset: 151"}));
  pane.FillGrid(true, *rowan);
  EXPECT_TRUE(pane.Model().Find(113)->readOnly);
  EXPECT_EQ(pane.Model().Value(113), "");
  // The offset is printed as a whole number, padded on the left to three places.
  EXPECT_EQ(pane.Model().Value(151), "  5");

  // Type and interval equal those of the Rowan logger, so any difference in item 113 comes from
  // the family.
  auto alderB = LoggerOf(Family::AlderB, 22, 1);
  alderB->SamplingInterval = 33;
  std::memcpy(alderB->ModelText.data(), "ROWAN-LX", 8);
  pane.FillGrid(true, *alderB);
  EXPECT_FALSE(pane.Model().Find(113)->readOnly);
  EXPECT_EQ(pane.Model().Value(113), "33");
  EXPECT_EQ(pane.Model().Value(108), "ROWAN-LX");

  // Back on a family-18 logger the item keeps the text it had.
  pane.FillGrid(true, *rowan);
  EXPECT_TRUE(pane.Model().Find(113)->readOnly);
  EXPECT_EQ(pane.Model().Value(113), "33");
}

TEST(RowanPane, OffsetIsAWholeNumber) {
  RowanPane pane;
  auto state = LoggerOf(Family::Rowan, 22, 1);
  pane.FillGrid(true, *state);
  EXPECT_EQ(pane.OnItemChanged(151, "-12", *state).outcome, EditResult::Outcome::Stored);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], -12.0f);
  // A fraction is refused as a whole; it is neither rounded nor cut, and the earlier -12 stays.
  EXPECT_EQ(pane.OnItemChanged(151, "1.5", *state).outcome, EditResult::Outcome::Rejected);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], -12.0f);
}

TEST(AlderPane, SamplingFollowsTheModelAndSerialFollowsThePasswordAtBuild) {
  AlderPane locked;
  auto state = LoggerOf(Family::Alder, 13, 1);
  // Model 20 hides the sampling interval and model 40 shows it. The second offset follows the
  // channel count, so it is hidden here with one channel.
  AlderSettings::Of(*state).Model = 20;
  locked.FillGrid(true, *state);
  EXPECT_EQ(Layout(locked.Model()),
            (std::vector<std::string>{"A.System: 106 109r 107r 108r 165", "B.Sampling: 113h 114",
                                      "C.Storage: 121r 122r", "D.Offset: 151 152h"}));
  // Both changes take effect on the finished pane at the next fill, unlike the lock on the serial
  // number.
  AlderSettings::Of(*state).Model = 40;
  state->ChannelCount = 3;
  locked.FillGrid(true, *state);
  EXPECT_EQ(Shown(locked.Model(), {113, 151, 152}), "113 151 152");
  // Typing the password later does not unlock a pane already built.
  Unlock(*state);
  locked.FillGrid(true, *state);
  EXPECT_TRUE(locked.Model().Find(109)->readOnly);

  // Only a new pane, first filled after the password was set, leaves the serial number editable.
  AlderPane unlocked;
  unlocked.FillGrid(false, *state);
  EXPECT_FALSE(unlocked.Model().Find(109)->readOnly);
  std::memcpy(state->SerialNumber.data(), "AL00000001", 10);
  // This text has nine characters, one too few, so the stored serial number must not change. The
  // next edit has ten and is taken.
  unlocked.OnItemChanged(109, "AL0000002", *state);
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "AL00000001");
  unlocked.OnItemChanged(109, "AL00000002", *state);
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "AL00000002");
  // F is stored as 0 and C as 1.
  unlocked.OnItemChanged(165, "F", *state);
  EXPECT_EQ(state->TemperatureUnit, 0);
  unlocked.OnItemChanged(165, "C", *state);
  EXPECT_EQ(state->TemperatureUnit, 1);
}

// Unlike on the other panes, every item stands in one category, so the layout text also fixes the
// order in which settings and read-only values follow each other.
TEST(JuniperPane, OneCategoryAndItsStartItems) {
  JuniperPane pane;
  auto state = LoggerOf(Family::Juniper, 23, 1);
  state->StartMode = 1;
  state->StartParameter = 300;
  JuniperSettings::Of(*state).FireRate = 20;
  state->ChannelOffsets[0] = -2.5f;
  pane.FillGrid(true, *state);
  EXPECT_EQ(Layout(pane.Model()),
            (std::vector<std::string>{"A.System: 106 107r 108r 109r 110r 113 114 118 120 121r 122r 165 174 151"}));
  const PaneModel& m = pane.Model();
  EXPECT_EQ(m.Value(107), "IR Logger");
  EXPECT_EQ(m.Value(118), "Delay");
  EXPECT_EQ(m.Value(120), "300");
  EXPECT_EQ(m.Value(174), "20");
  EXPECT_EQ(m.Value(151), "-2.5");

  pane.OnItemChanged(118, "No delay", *state);
  EXPECT_EQ(state->StartMode, 0);
  pane.OnItemChanged(120, "45", *state);
  EXPECT_EQ(state->StartParameter, 45u);
  pane.OnItemChanged(174, "100", *state);
  EXPECT_EQ(JuniperSettings::Of(*state).FireRate, 100);
  // 256 is one more than a byte can hold. It is refused rather than wrapped to 0, and the 100 set
  // before remains.
  EXPECT_EQ(pane.OnItemChanged(174, "256", *state).outcome, EditResult::Outcome::Rejected);
  EXPECT_EQ(JuniperSettings::Of(*state).FireRate, 100);
}

// A pane can serve several types and models, so ChooseWrite picks the rules from the state it is
// given. The panes are shared between cases and never filled here, which shows that the choice
// does not depend on a built grid.
TEST(PaneWrites, EachPaneChoosesItsRulesAndMode) {
  struct Case {
    ConfigPane* pane;
    Family family;
    unsigned type;
    std::int32_t alderModel;
    // Compared by address, so a pane has to return the very same rules object and not a copy with
    // equal contents. Null is the expected answer for Rowan and for Alder model 50.
    const WriteRules* rules;
    SendMode mode;
  };
  WillowPane willow;
  CedarOctoPane octo;
  RowanPane rowan;
  AlderPane alder;
  JuniperPane juniper;
  const Case cases[] = {
      {&willow, Family::Willow, 5, 0, &WillowRules, SendMode::T1},
      {&octo, Family::CedarOcto, 80, 0, &CedarOcto80Rules, SendMode::T1},
      {&octo, Family::CedarOcto, 112, 0, &CedarOcto80Rules, SendMode::T1},
      {&octo, Family::CedarOcto, 81, 0, &CedarOcto81Rules, SendMode::T1},
      {&octo, Family::CedarOcto, 50, 0, &CedarOctoRules, SendMode::T1},
      {&rowan, Family::Rowan, 22, 0, nullptr, SendMode::T3},
      {&alder, Family::Alder, 2, 10, &AlderModel10Rules, SendMode::T3},
      {&alder, Family::Alder, 13, 20, &AlderRules, SendMode::T3},
      {&alder, Family::Alder, 13, 30, &AlderRules, SendMode::T3},
      {&alder, Family::Alder, 13, 40, &AlderModel40Rules, SendMode::T3},
      {&alder, Family::Alder, 2, 50, nullptr, SendMode::T3},
      {&alder, Family::AlderB, 25, 0, &AlderRules, SendMode::T3},
      {&juniper, Family::Juniper, 23, 0, &JuniperRules, SendMode::T4},
  };
  for (const Case& c : cases) {
    auto state = LoggerOf(c.family, c.type, 1);
    // The model is what separates the Alder cases: type 13 gets AlderRules for models 20 and 30,
    // but AlderModel40Rules for 40.
    AlderSettings::Of(*state).Model = c.alderModel;
    const WriteOperation op = c.pane->ChooseWrite(*state);
    EXPECT_EQ(op.rules, c.rules) << c.pane->Info().title << " " << c.type;
    EXPECT_EQ(op.mode, c.mode) << c.pane->Info().title;
    // The encoder has to be present before it is called. The length check that follows protects
    // the access to byte 14 in the same way.
    ASSERT_TRUE(op.encode);
    const std::vector<std::uint8_t> frame = op.encode(*state, LocalTime{});
    ASSERT_GE(frame.size(), 20u);
    EXPECT_EQ(frame[14], 'U');
  }
}

}  // namespace
}  // namespace tarvin::test
