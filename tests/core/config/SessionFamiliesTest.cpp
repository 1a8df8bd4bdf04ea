// Reads, pane edits and writes of the Spruce, gas, Larch, Birch and Cedar-Duo
// loggers through the engine against the simulated loggers.
#include <gtest/gtest.h>

#include "core/config/ConfigSessionFixture.h"
#include "core/families/birch/BirchPane.h"
#include "support/BlockFixture.h"

namespace tarvin::testing {
namespace {

using test::S16At;
using test::S32At;

// The type code decides which family the engine settles on: in these tests 1 reads as Spruce, 102
// as Gas, 147 as Larch, 21 as Birch and 39 as Cedar-Duo. The ident length has to suit the type, so
// the two are passed together.
SimulatedLogger::Model ModelOf(std::uint8_t type, std::size_t identLength) {
  SimulatedLogger::Model model;
  model.deviceType = type;
  model.identLength = identLength;
  model.serial = "CB12345678";
  return model;
}

// Goes through the pane's own change handler, so the text is parsed and stored in the state as a
// user's edit would be. A failed assertion here ends only this helper: the calling test runs on
// without the edit.
void Edit(ConfigFixture& f, int itemId, const std::string& text) {
  const EditResult result = f.Pane().OnItemChanged(itemId, text, *f.state);
  ASSERT_EQ(result.outcome, EditResult::Outcome::Stored) << itemId << " " << text;
}

TEST(SessionFamilies, SpruceChainWritesTheEditedBlockTheIntervalAndTheClock) {
  SimulatedLogger::Model model = ModelOf(1, 51);
  model.alarms = {40, -10, 80, 20};
  ConfigFixture f(model);
  f.sim->name = "Freezer";
  f.sim->sampling = 20;
  f.sim->logInterval = 120;
  // The simulated logger counts capacity in smaller units than readings: 3000 here is read as 500.
  f.sim->capacity = 6 * 500;
  // Offsets travel as tenths, so -15 shows as "-1.5" and the edit "2.5" below goes out as 25.
  f.sim->offsets = {-15, 5};
  f.sim->startMode = 2;
  f.sim->startParameter = 235900;
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.state->LoggerFamily, Family::Spruce);
  EXPECT_EQ(f.state->SamplingInterval, 20);
  EXPECT_EQ(f.state->LogCapacity, 500u);
  const PaneModel& pane = f.Pane().Model();
  EXPECT_EQ(pane.Value(106), "Freezer");
  EXPECT_EQ(pane.Value(113), "20");
  EXPECT_EQ(pane.Value(151), "-1.5");
  EXPECT_EQ(pane.Value(126), "40");
  EXPECT_EQ(pane.Value(118), "Timing to Start");
  EXPECT_EQ(pane.Value(263), "235900");

  Edit(f, 113, "30");
  Edit(f, 152, "2.5");
  Edit(f, 127, "-20");
  Edit(f, 118, "Button to Start");
  // Drops the commands Connect sent, so that SentCodes lists just those of the write.
  f.transport.ClearSent();
  f.Write();
  // The order matters: the configuration block goes first, then the refresh interval, then the
  // clock. Only the block is recorded in sim->writes, hence the single entry there.
  EXPECT_EQ(f.SentCodes(), (std::vector<std::uint8_t>{'U', ']', '['}));
  ASSERT_EQ(f.sim->writes.size(), 1u);
  const SimFrame& frame = f.sim->writes[0];
  ASSERT_EQ(frame.size(), 65u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[16]), 7), std::string("Freezer"));
  EXPECT_EQ(S32At(frame, 40), 120);
  EXPECT_EQ(S16At(frame, 44), -15);
  EXPECT_EQ(S16At(frame, 46), 25);
  EXPECT_EQ(frame[51], 40);
  // The edited limit -20 as one signed byte: 256 - 20 = 236 = 0xEC.
  EXPECT_EQ(frame[52], 0xEC);
  EXPECT_EQ(frame[55], 0);
  EXPECT_EQ(f.sim->sampling, 30) << "the refresh interval write carries the edited interval";
  EXPECT_NE(f.logger->GetMemory().clockBcd[6], 0) << "the chain ends by setting the clock";
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"Success to synchronize all the configuration (including time)!"});
}

// Each step of the chain reads the state afresh: an edit made while the
// write is on its way changes the refresh interval the next step sends.
TEST(SessionFamilies, SpruceChainStepsReadTheStateAfresh) {
  SimulatedLogger::Model model = ModelOf(1, 51);
  model.alarms = {40, -10, 80, 20};
  ConfigFixture f(model);
  f.sim->sampling = 20;
  f.sim->logInterval = 120;
  ASSERT_TRUE(f.Connect());
  // Write returns as soon as the first frame is out, and Settle lets the remaining steps run. The
  // edit in between therefore comes too late for the block but in time for the interval step.
  // f.Write() would leave no such gap.
  EXPECT_EQ(f.config.Write(f.engine), WriteState::Sent);
  Edit(f, 113, "45");
  f.Settle();
  EXPECT_EQ(f.sim->writes.at(0)[16], 'S') << "the block went out as it was";
  EXPECT_EQ(f.sim->sampling, 45);
}

TEST(SessionFamilies, GasFlagsRoundTripThroughThePane) {
  ConfigFixture f(ModelOf(102, 22));
  f.sim->sampling = 5;
  f.sim->logInterval = 60;
  f.sim->alarmEnabled = 1;
  f.sim->gasSwitchA = 1;
  f.sim->stopWhenFull = 1;
  f.sim->high = {800, 300};
  f.sim->low = {100, 20};
  f.sim->offsets = {12};
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.state->LoggerFamily, Family::Gas);
  const PaneModel& pane = f.Pane().Model();
  EXPECT_EQ(pane.Value(123), "On");
  EXPECT_EQ(pane.Value(269), "On");
  EXPECT_EQ(pane.Value(270), "On");
  EXPECT_EQ(pane.Value(119), "Stop when full");
  EXPECT_EQ(pane.Value(126), "800");
  EXPECT_EQ(pane.Value(151), "1.2");

  Edit(f, 269, "Off");
  Edit(f, 123, "Off");
  Edit(f, 129, "250");
  f.Write();
  ASSERT_EQ(f.sim->writes.size(), 1u);
  const SimFrame& frame = f.sim->writes[0];
  ASSERT_EQ(frame.size(), 87u);
  // The switches share one byte. With items 269 and 123 turned off it holds 14: bits 1, 2 and 3
  // set, bit 0 clear.
  EXPECT_EQ(frame[53], 8 + 4 + 2);
  EXPECT_EQ(S32At(frame, 54), 800);
  // Item 129 takes two bytes, while the 800 of item 126 above takes four, so the two need
  // different readers.
  EXPECT_EQ(S16At(frame, 62), 250);
  EXPECT_EQ(S16At(frame, 74), 12);
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"Success!"});
}

// Zeros put straight into the state bypass the pane, which leaves the refusal to the check made by
// the write itself. They break all three rules at once: 0 is outside 1 to 240, 0 is not more than
// 0, and 0 is outside 2 to 86400. The message numbers each broken rule.
TEST(SessionFamilies, GasRulesRefuseBeforeSending) {
  ConfigFixture f(ModelOf(64, 22));
  ASSERT_TRUE(f.Connect());
  f.state->SamplingInterval = 0;
  f.state->LogInterval = 0;
  f.Write();
  EXPECT_TRUE(f.sim->writes.empty());
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{
                           "Configuration is invalid.\r\n1. Sampling interval is invalid, and it must be between 1 "
                           "and 240.\r\n2. Log interval must be more than Sampling interval.\r\n3. Log interval must "
                           "be between 2 and 86400."});
}

TEST(SessionFamilies, LarchUnitTypeReadsAndWritesItsUnit) {
  ConfigFixture f(ModelOf(147, 23));
  f.sim->unit = 0;
  f.sim->logInterval = 30;
  f.sim->sampling = 2;
  f.sim->offsets = {-7, 3};
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.state->LoggerFamily, Family::Larch);
  EXPECT_EQ(f.state->TemperatureUnit, 0);
  // The literal is split because F is a hex digit: joined, it would be read as part of the \xE3
  // escape.
  EXPECT_EQ(f.state->UnitText[1], "\xA1\xE3" "F");
  const PaneModel& pane = f.Pane().Model();
  EXPECT_EQ(pane.Value(165), "F");
  EXPECT_EQ(pane.Value(151), "-0.7");

  Edit(f, 165, "C");
  Edit(f, 152, "-1.5");
  f.Write();
  // The unit is not part of this block. It goes out in a command of its own, which shows up in
  // sim->unit and not as a second write.
  ASSERT_EQ(f.sim->writes.size(), 1u);
  EXPECT_EQ(S16At(f.sim->writes[0], 77), -15);
  EXPECT_EQ(f.sim->unit, 1) << "the unit write follows the good acknowledgement";
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"Successfully setup the logger."});
}

TEST(SessionFamilies, BirchReadEditAndWrite) {
  ConfigFixture f(ModelOf(21, 22));
  f.sim->runMode = 1;
  // For this type the raw capacity is 12 times the number of readings, so 48000 shows as 4000.
  f.sim->capacity = 12 * 4000;
  f.sim->offsets = {29, -29};
  f.sim->logInterval = 60;
  f.sim->sampling = 10;
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.state->LoggerFamily, Family::Birch);
  EXPECT_EQ(f.Pane().Info().paneId, BirchSetupPane);
  EXPECT_EQ(f.Pane().Model().Value(151), "2.9");
  EXPECT_EQ(f.Pane().Model().Value(122), "4000");
  Edit(f, 120, "300");
  Edit(f, 118, "Delay");
  f.Write();
  ASSERT_EQ(f.sim->writes.size(), 1u);
  const SimFrame& frame = f.sim->writes[0];
  ASSERT_EQ(frame.size(), 84u);
  EXPECT_EQ(frame[54], 1);
  EXPECT_EQ(S32At(frame, 56), 300);
  // Offsets nobody edited must go back out with sign and scale intact: 29 was shown as "2.9" and
  // returns as 29.
  EXPECT_EQ(S16At(frame, 75), 29);
  EXPECT_EQ(S16At(frame, 77), -29);
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"Success!"});
}

TEST(SessionFamilies, CedarDuoNamesTravelBothWays) {
  ConfigFixture f(ModelOf(39, 22));
  f.sim->model = "CD-39-AB";
  f.sim->channelNames = {"Inlet", "Outlet"};
  f.sim->logInterval = 60;
  f.sim->sampling = 10;
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.state->LoggerFamily, Family::CedarDuo);
  EXPECT_EQ(f.Pane().Model().Value(176), "Inlet");
  EXPECT_EQ(f.Pane().Model().Value(108), "CD-39-AB");
  Edit(f, 177, "Out");
  f.Write();
  ASSERT_EQ(f.sim->writes.size(), 1u);
  const SimFrame& frame = f.sim->writes[0];
  ASSERT_EQ(frame.size(), 106u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[16]), 8), "CD-39-AB");
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[69]), 5), "Inlet");
  // "Out" replaces the longer "Outlet", so the byte after it must be zero, or the old "l" would
  // survive at 88. The explicit length 4 keeps that zero in the expected string. Names sit 16
  // bytes apart, at 69 and 85.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&frame[85]), 4), std::string("Out\0", 4));
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"Success to setup the logger.."});

  // An empty name is refused with its channel number.
  Edit(f, 176, "");
  f.Write();
  // Still the one write from before: the refused configuration sent nothing. The host's texts also
  // pile up, which is why the last one is compared.
  EXPECT_EQ(f.sim->writes.size(), 1u);
  EXPECT_EQ(f.host.Texts().back(),
            "channel-1. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte");
}

// The simulated logger takes what it is sent, so a second read returns the
// edited configuration.
TEST(SessionFamilies, WrittenConfigurationIsReadBack) {
  const struct {
    std::uint8_t type;
    std::size_t identLength;
    std::vector<std::pair<int, std::string>> edits;
  } cases[] = {
      {64, 22, {{106, "Gas room"}, {114, "120"}, {151, "3"}}},
      {133, 22, {{106, "Gas room"}, {126, "12.5"}, {272, "900"}, {270, "On"}}},
      {103, 22, {{269, "Off"}, {119, "Stop when full"}, {129, "77"}}},
      {21, 22, {{106, "Birch"}, {120, "300"}, {124, "Off"}, {152, "-2.5"}}},
      {3, 23, {{106, "Larch"}, {125, "Save"}, {127, "-30"}, {151, "1.5"}}},
      {107, 23, {{165, "F"}, {118, "Delay"}, {152, "-0.7"}}},
      {76, 23, {{248, "-5"}, {129, "40"}, {130, "12"}}},
      {39, 22, {{108, "CD-NEW"}, {177, "Pipe"}, {118, "Delay Start"}, {120, "90"}}},
      {23, 22, {{106, "Infrared"}, {174, "55"}, {151, "-2.5"}}},
      {22, 22, {{106, "Light"}, {114, "30"}, {151, "-4"}}},
      {2, 47, {{106, "Alder"}, {113, "5"}, {165, "F"}, {152, "1.5"}}},
      {13, 47, {{114, "90"}, {151, "-0.5"}}},
      {81, 22, {{106, "Octo"}, {113, "3"}, {183, "Tank8"}}},
  };
  for (const auto& c : cases) {
    ConfigFixture f(ModelOf(c.type, c.identLength));
    // Starting values that are valid together: the log interval has to stay above the sampling
    // interval, also after the edits, such as 30 over 10 for type 22.
    f.sim->logInterval = 60;
    f.sim->sampling = 10;
    // An empty channel name can make a write fail, so the names are filled in before connecting.
    f.sim->channelNames = {"a", "b", "c", "d", "e", "f", "g", "h"};
    ASSERT_TRUE(f.Connect()) << int(c.type);
    for (const auto& [id, text] : c.edits) Edit(f, id, text);
    // The values as a refresh shows what the edits stored.
    f.Pane().FillGrid(true, *f.state);
    // Taken from the refreshed pane and not from the typed text, because the pane may write a
    // value differently from how it was typed.
    std::vector<std::string> expected;
    for (const auto& [id, text] : c.edits) expected.push_back(f.Pane().Model().Value(id));
    f.Write();
    ASSERT_EQ(f.sim->writes.size(), 1u) << int(c.type);
    // The second read replaces the state with what the logger now holds. Without it the loop below
    // would compare the edits with themselves.
    f.config.StartConfigurationRead(f.engine);
    f.Settle();
    for (std::size_t i = 0; i < c.edits.size(); ++i) {
      EXPECT_EQ(f.Pane().Model().Value(c.edits[i].first), expected[i]) << int(c.type) << " item " << c.edits[i].first;
    }
  }
}

}  // namespace
}  // namespace tarvin::testing
