/*
 * Runs the five setup panes against prepared logger states and compares the resulting grids and
 * write choices. The first FillGrid on a pane builds its structure; FillGrid(true) also carries
 * values, hidden marks and read-only marks over from the state. Because the structure is built
 * once and a pane can be reused for other loggers, some outcomes depend on which state came first.
 * Layout gives one string per category and Shown lists the visible items; a trailing r means
 * read-only and h hidden. The last test asks ChooseWrite for the rule set, send mode and encoder.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/config/PaneTestSupport.h"
#include "core/families/alder/AlderPane.h"
#include "core/families/cedar_octo/CedarOctoPane.h"
#include "core/families/juniper/JuniperPane.h"
#include "core/families/rowan/RowanPane.h"
#include "core/families/willow/WillowPane.h"
#include "core/state/SettingsPassword.h"

namespace tarvin::test {
namespace {

const std::vector<int> kOffsets = {151, 152, 153, 154, 169, 170, 171, 172};
// Two items per channel in channel order; the third pair really runs 148, 147, so sorting the list
// would break the expected strings.
const std::vector<int> kLimits = {126, 127, 129, 130, 148, 147, 149, 150};
const std::vector<int> kNames = {176, 177, 178, 179, 180, 181, 182, 183};

// Unlocking takes two steps: the first call sets the password to compare with, the assignment
// stands for what the user typed, and the two must match. A failing ASSERT_TRUE leaves only this
// helper, so the calling test would carry on.
void Unlock(LoggerState& state) {
  ASSERT_TRUE(SetManagementPassword(state, "abcde"));
  state.ManagementPassword = "abcde";
}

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
  // A second call must find the structure in place; appending again would give ten categories
  // instead of five.
  pane.FillGrid(false, *state);
  EXPECT_EQ(Layout(pane.Model()).size(), expected.size());
}

TEST(WillowPane, HideAndReadOnlyRules) {
  // The offsets and limits strings are what Shown returns, so an empty one means that the whole
  // list is hidden. Type 5 with 3 channels shows three offsets and three limit pairs; with 6
  // channels it shows four offsets, read-only until the password matches. Types 4 and 6 show four
  // offsets that stay editable without it. A count of 0 still shows one offset and four limit
  // pairs.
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
    pane.FillGrid(false, *state);
    pane.FillGrid(true, *state);
    const std::string what = std::string(FamilyName(c.family)) + " type " + std::to_string(c.type) + " n " +
                             std::to_string(c.channels);
    EXPECT_EQ(Shown(pane.Model(), kOffsets), c.offsets) << what;
    EXPECT_EQ(Shown(pane.Model(), kLimits), c.limits) << what;
    // Hidden items stay in the model, so Find(155) has to give an item for each family in the
    // table, and only its hidden mark differs.
    EXPECT_EQ(!pane.Model().Find(155)->hidden, c.manuShown) << what;
  }
}

TEST(WillowPane, OffsetsUnlockOnlyForTheConfiguredPassword) {
  WillowPane pane;
  auto state = LoggerOf(Family::Willow, 5, 6);
  state->ManagementPassword = "maint";  // no password is built in
  // The lock is worked out anew on each refresh, so a FillGrid(true) has to follow each password
  // change.
  pane.FillGrid(true, *state);
  EXPECT_EQ(Shown(pane.Model(), kOffsets), "151r 152r 153r 154r");
  // An empty typed password must not match merely because none has been set.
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
  // Five bytes are copied, with a zero in the middle. The pane drops the zero instead of ending
  // there and shows V1.2; a string copy would have stopped after V1.
  std::memcpy(state->FirmwareText.data(), "V1\0.2", 5);
  state->SamplingInterval = 5;
  state->LogInterval = 600;
  state->LogCount = 12;
  state->LogCapacity = 16000;
  state->ManualLogCount = 3;
  // Type 54 shows the first channels with two decimals and type 5 with one, so 2.5 reads 2.50 and
  // later 2.5. The fifth value, 1.25, lies exactly halfway and is expected as 1.2, not 1.3.
  state->ChannelOffsets = {2.5f, -0.25f, 0, 0, 1.25f};
  pane.FillGrid(true, *state);
  const PaneModel& m = pane.Model();
  EXPECT_EQ(m.Value(106), "Freezer");
  EXPECT_EQ(m.Value(109), "WL00000042");
  EXPECT_EQ(m.Value(107), "data logger");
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
  state->DeviceTypeCode = 5;
  pane.FillGrid(true, *state);
  EXPECT_EQ(m.Value(151), "2.5");
}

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
  // The build lists eight offsets and eight names for this two-channel logger; the refresh hides
  // those past its channel count.
  pane.FillGrid(true, *state);
  EXPECT_EQ(Shown(pane.Model(), kOffsets), "151r 152r");
  EXPECT_EQ(Shown(pane.Model(), kNames), "176 177");

  // A type-80 logger read later in the same run.
  auto octo = LoggerOf(Family::CedarOcto, 80, 8);
  Unlock(*octo);
  pane.FillGrid(true, *octo);
  EXPECT_EQ(Shown(pane.Model(), kOffsets), "151 152 153 154 169 170 171 172");
  EXPECT_EQ(Shown(pane.Model(), kNames), "176 177 178 179 180 181 182 183");
  // Item 165 is decided at the build, here for type 112, so a later logger cannot add it.
  EXPECT_FALSE(pane.Model().Has(165));

  // Only the type changes; the count stays 8, so the names vanish because of type 50.
  octo->DeviceTypeCode = 50;
  pane.FillGrid(true, *octo);
  EXPECT_EQ(Shown(pane.Model(), kNames), "");
}

TEST(CedarOctoPane, UnitItemExistsOnlyWhenFirstBuiltForType81) {
  CedarOctoPane pane;
  auto state = LoggerOf(Family::CedarOcto, 81, 8);
  state->TemperatureUnit = 0;
  // No FillGrid came before, so this call both builds the structure and fills it; type 81 has to
  // be in the state by then. The stored 0 picks the first choice, F.
  pane.FillGrid(true, *state);
  const PaneItem* unit = pane.Model().Find(165);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->readOnly);
  EXPECT_EQ(unit->value, "F");
  EXPECT_EQ(unit->choices, (std::vector<std::string>{"F", "C"}));
}

TEST(CedarOctoPane, ChannelNamesLoseTheirBlanks) {
  CedarOctoPane pane;
  auto state = LoggerOf(Family::CedarOcto, 80, 8);
  pane.FillGrid(true, *state);
  pane.OnItemChanged(177, "Room 2 North", *state);
  EXPECT_EQ(state->ChannelNames[1], "Room2North");
}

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
  // The state holds 33, but the refresh skips this item while it is read-only, so it is still
  // blank.
  EXPECT_EQ(pane.Model().Value(113), "");
  EXPECT_EQ(pane.Model().Value(151), "  5");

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
  // The field is a float, but this pane takes whole numbers only; a refused text leaves -12 in
  // place.
  EXPECT_EQ(pane.OnItemChanged(151, "1.5", *state).outcome, EditResult::Outcome::Rejected);
  EXPECT_FLOAT_EQ(state->ChannelOffsets[0], -12.0f);
}

TEST(AlderPane, SamplingFollowsTheModelAndSerialFollowsThePasswordAtBuild) {
  AlderPane locked;
  auto state = LoggerOf(Family::Alder, 13, 1);
  state->AlderModel = 20;
  locked.FillGrid(true, *state);
  EXPECT_EQ(Layout(locked.Model()),
            (std::vector<std::string>{"A.System: 106 109r 107r 108r 165", "B.Sampling: 113h 114",
                                      "C.Storage: 121r 122r", "D.Offset: 151 152h"}));
  // Model 20 hides 113 and 152, while model 40 with three channels shows both. The pane has only
  // two offset items, so the third channel gets none.
  state->AlderModel = 40;
  state->ChannelCount = 3;
  locked.FillGrid(true, *state);
  EXPECT_EQ(Shown(locked.Model(), {113, 151, 152}), "113 151 152");
  // Typing the password later does not unlock a pane already built.
  Unlock(*state);
  locked.FillGrid(true, *state);
  EXPECT_TRUE(locked.Model().Find(109)->readOnly);

  AlderPane unlocked;
  // The password already matches at this first fill, so item 109 is built editable. WillowPane, by
  // contrast, tests the password at each refresh.
  unlocked.FillGrid(false, *state);
  EXPECT_FALSE(unlocked.Model().Find(109)->readOnly);
  std::memcpy(state->SerialNumber.data(), "AL00000001", 10);
  unlocked.OnItemChanged(109, "AL0000002", *state);
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "AL00000001");
  unlocked.OnItemChanged(109, "AL00000002", *state);
  EXPECT_EQ(std::string(state->SerialNumber.data(), 10), "AL00000002");
  unlocked.OnItemChanged(165, "F", *state);
  EXPECT_EQ(state->TemperatureUnit, 0);
  unlocked.OnItemChanged(165, "C", *state);
  EXPECT_EQ(state->TemperatureUnit, 1);
}

TEST(JuniperPane, OneCategoryAndItsStartItems) {
  JuniperPane pane;
  auto state = LoggerOf(Family::Juniper, 23, 1);
  state->StartMode = 1;
  state->StartParameter = 300;
  state->FireRate = 20;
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

  // The choice text is turned back into a number: Delay was 1, No delay is 0.
  pane.OnItemChanged(118, "No delay", *state);
  EXPECT_EQ(state->StartMode, 0);
  pane.OnItemChanged(120, "45", *state);
  EXPECT_EQ(state->StartParameter, 45u);
  pane.OnItemChanged(174, "100", *state);
  EXPECT_EQ(state->FireRate, 100);
  EXPECT_EQ(pane.OnItemChanged(174, "256", *state).outcome, EditResult::Outcome::Rejected);
  EXPECT_EQ(state->FireRate, 100);
}

TEST(PaneWrites, EachPaneChoosesItsRulesAndMode) {
  // For AlderPane the model matters: at type 13, models 20 and 30 give J and 40 gives I. For
  // CedarOctoPane the type decides: 80 and 112 take E, 81 takes D, and 50 takes D without offsets.
  struct Case {
    ConfigPane* pane;
    Family family;
    unsigned type;
    std::int32_t alderModel;
    RuleSet rules;
    SendMode mode;
  };
  WillowPane willow;
  CedarOctoPane octo;
  RowanPane rowan;
  AlderPane alder;
  JuniperPane juniper;
  const Case cases[] = {
      {&willow, Family::Willow, 5, 0, RuleSet::A, SendMode::T1},
      {&octo, Family::CedarOcto, 80, 0, RuleSet::E, SendMode::T1},
      {&octo, Family::CedarOcto, 112, 0, RuleSet::E, SendMode::T1},
      {&octo, Family::CedarOcto, 81, 0, RuleSet::D, SendMode::T1},
      {&octo, Family::CedarOcto, 50, 0, RuleSet::DWithoutOffsets, SendMode::T1},
      {&rowan, Family::Rowan, 22, 0, RuleSet::None, SendMode::T3},
      {&alder, Family::Alder, 2, 10, RuleSet::H, SendMode::T3},
      {&alder, Family::Alder, 13, 20, RuleSet::J, SendMode::T3},
      {&alder, Family::Alder, 13, 30, RuleSet::J, SendMode::T3},
      {&alder, Family::Alder, 13, 40, RuleSet::I, SendMode::T3},
      {&alder, Family::Alder, 2, 50, RuleSet::None, SendMode::T3},
      {&alder, Family::AlderB, 25, 0, RuleSet::J, SendMode::T3},
      {&juniper, Family::Juniper, 23, 0, RuleSet::C, SendMode::T4},
  };
  for (const Case& c : cases) {
    auto state = LoggerOf(c.family, c.type, 1);
    state->AlderModel = c.alderModel;
    // No pane is filled beforehand: ChooseWrite needs only the state, so one pane object can serve
    // several rows.
    const WriteOperation op = c.pane->ChooseWrite(*state);
    EXPECT_EQ(op.rules, c.rules) << c.pane->Info().title << " " << c.type;
    EXPECT_EQ(op.mode, c.mode) << c.pane->Info().title;
    // The two ASSERT lines guard what follows them: calling an encoder that is not set, and
    // reading byte 14 of a frame that is too short.
    ASSERT_TRUE(op.encode);
    const std::vector<std::uint8_t> frame = op.encode(*state, LocalTime{});
    ASSERT_GE(frame.size(), 20u);
    EXPECT_EQ(frame[14], 'U');
  }
}

}  // namespace
}  // namespace tarvin::test
