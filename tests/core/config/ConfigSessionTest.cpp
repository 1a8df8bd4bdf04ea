// Reads, writes and their chains through the engine against simulated loggers.
#include <gtest/gtest.h>

#include <cstring>

#include "core/config/ConfigSessionFixture.h"
#include "core/config/ItemStrings.h"
#include "core/families/alder/AlderSettings.h"

namespace tarvin::testing {
namespace {

// The logger most tests here start from. It is returned by value, so a test can change a field, as
// the crossed limits test does with deviceType, without affecting the others.
SimulatedLogger::Model WillowModel() {
  SimulatedLogger::Model model;
  model.deviceType = 5;
  model.identLength = 22;
  model.serial = "WL12345678";
  return model;
}

// Follows values from the simulated logger into the state and on into the pane. Offsets travel in
// tenths, so -5 is shown as -0.5 and 12 as 1.2. The capacity of 14 * 1000 arrives as a LogCapacity
// of 1000, a fourteenth of the number served.
TEST(ConfigSession, ConnectingReadsTheBlockAndRefreshesThePane) {
  ConfigFixture f(WillowModel());
  f.sim->name = "Cold room";
  f.sim->sampling = 15;
  f.sim->logInterval = 300;
  f.sim->capacity = 14 * 1000;
  f.sim->offsets = {-5, 12};
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.SentCodes().back(), 'S');
  EXPECT_STREQ(f.state->LoggerName.data(), "Cold room");
  EXPECT_EQ(f.state->LogCapacity, 1000u);
  EXPECT_EQ(f.host.refreshes, 1);
  EXPECT_FALSE(f.host.progressShown);
  const PaneModel& model = f.Pane().Model();
  EXPECT_EQ(model.Value(106), "Cold room");
  EXPECT_EQ(model.Value(113), "15");
  EXPECT_EQ(model.Value(151), "-0.5");
  EXPECT_EQ(model.Value(152), "1.2");
  EXPECT_TRUE(f.host.Texts().empty());
}

// The connection itself still succeeds; what fails is the configuration read after it. The name
// stays empty and the pane is not refreshed, so no part of the odd reply has been taken over.
TEST(ConfigSession, ReplyOfAnUnexpectedLengthChangesNothing) {
  ConfigFixture f(WillowModel());
  f.sim->replyLength = 100;
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"ERROR003: Failed, please try again."});
  EXPECT_EQ(f.host.messages[0].style, MessageStyle::Dialog);
  EXPECT_EQ(f.state->LoggerName[0], '\0');
  EXPECT_EQ(f.host.refreshes, 0);
}

// Edits go through the pane into the state, and Write builds the block from there. In the 86 bytes
// sent, the sampling interval is at index 48 and the name starts at index 23; "Freezer 2" has 9
// characters and so ends before index 32. No delete follows, since this test leaves
// ShowDeleteAfterSync alone.
TEST(ConfigSession, WillowWriteSendsTheEditedBlockAndReportsSuccess) {
  ConfigFixture f(WillowModel());
  ASSERT_TRUE(f.Connect());
  f.Pane().OnItemChanged(113, "30", *f.state);
  f.Pane().OnItemChanged(106, "Freezer 2", *f.state);
  EXPECT_EQ(f.Write(), WriteState::Sent);
  EXPECT_EQ(f.host.questions, std::vector<std::string>{"Synchronize the configuration to the logger?"});
  ASSERT_EQ(f.sim->writes.size(), 1u);
  const SimFrame& written = f.sim->writes[0];
  ASSERT_EQ(written.size(), 86u);
  EXPECT_EQ(written[48], 30);
  EXPECT_EQ(std::string(written.begin() + 23, written.begin() + 32), "Freezer 2");
  // The clock of the session went with it: 09:30 on 14 March 2026.
  EXPECT_EQ(written[17], 0x30);
  EXPECT_EQ(written[18], 0x09);
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"Success!"});
  EXPECT_EQ(f.config.LastWrite(), WriteState::Succeeded);
  EXPECT_EQ(f.logger->GetMemory().deletes, 0);
  // The logger took it: the next read returns it.
  EXPECT_EQ(f.sim->name, "Freezer 2");
  EXPECT_EQ(f.sim->sampling, 30);
}

// The order matters: success is reported first, and the delete then runs as the ordinary command
// with its own question. That makes two questions for one write.
TEST(ConfigSession, WillowSuccessRunsDeleteWhenTheOptionIsOn) {
  ConfigFixture f(WillowModel());
  ASSERT_TRUE(f.Connect());
  f.state->ShowDeleteAfterSync = 1;
  f.Write();
  ASSERT_EQ(f.host.questions.size(), 2u);  // the prompt, then the Delete command's own question
  EXPECT_EQ(f.host.Texts().front(), "Success!");
  EXPECT_EQ(f.logger->GetMemory().deletes, 1);
}

// Two ways for a write to stop early, told apart by the state returned: Cancelled when the user
// declines, without a message, and Refused when a rule fails, with one. The frame count is taken
// after connecting because connecting sends frames of its own.
TEST(ConfigSession, PromptCancelAndFailedRulesSendNothing) {
  ConfigFixture f(WillowModel());
  ASSERT_TRUE(f.Connect());
  const std::size_t sentBefore = f.transport.SentFrames().size();
  f.host.ok = false;
  EXPECT_EQ(f.Write(), WriteState::Cancelled);
  EXPECT_TRUE(f.host.Texts().empty());

  f.host.ok = true;
  // The edit itself is accepted, as 0 fits the field. The range of 1 to 86400 is a rule applied at
  // Write, so the state goes on holding 0 after the refusal.
  f.Pane().OnItemChanged(114, "0", *f.state);
  EXPECT_EQ(f.Write(), WriteState::Refused);
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"1. The Record interval is invalid, and it must be in [1,86400]."});
  EXPECT_EQ(f.transport.SentFrames().size(), sentBefore);
  EXPECT_TRUE(f.sim->writes.empty());
  EXPECT_EQ(f.state->LogInterval, 0u);  // no field is corrected
}

// A low limit above the high one is refused, naming the channel, before the
// prompt and before anything is sent; equal limits (unset) still pass.
TEST(ConfigSession, CrossedLimitsAreRefusedBeforeAnythingIsSent) {
  struct Case {
    std::uint8_t type;
    int channel;
  };
  // Two device types are covered, the first on both of its channels used here. Channels count from
  // 0 in the code and from 1 in the message, so channel 0 is reported as CH1.
  for (const Case c : {Case{5, 0}, Case{5, 1}, Case{103, 0}}) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " channel " + std::to_string(c.channel + 1));
    SimulatedLogger::Model model = WillowModel();
    model.deviceType = c.type;
    ConfigFixture f(model);
    ASSERT_TRUE(f.Connect());
    const std::size_t sentBefore = f.transport.SentFrames().size();
    f.Pane().OnItemChanged(item::HighLimit(c.channel), "30", *f.state);
    f.Pane().OnItemChanged(item::LowLimit(c.channel), "50", *f.state);
    EXPECT_EQ(f.Write(), WriteState::Refused);
    EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"CH" + std::to_string(c.channel + 1) +
                                                       ": the low limit 50 is above the high limit 30. Nothing was "
                                                       "written to the logger."});
    EXPECT_TRUE(f.host.questions.empty());
    EXPECT_EQ(f.transport.SentFrames().size(), sentBefore);
    EXPECT_TRUE(f.sim->writes.empty());

    // Lowering the low limit to 30 makes it equal to the high one. The check is merely that the
    // write is not Refused, because how it ends beyond that is not what this test is about.
    f.host.messages.clear();
    f.Pane().OnItemChanged(item::LowLimit(c.channel), "30", *f.state);
    EXPECT_NE(f.Write(), WriteState::Refused) << (f.host.Texts().empty() ? "" : f.host.Texts().front());
  }
}

// Three failures after a good connection: the logger answers with status 0, answers with a wrong
// length, or does not answer. The first two share ERROR004 and end as Failed. Silence has a
// message of its own and leaves LastWrite at Sent, since no reply came to settle it.
TEST(ConfigSession, RefusedWriteAndSilentLogger) {
  ConfigFixture f(WillowModel());
  ASSERT_TRUE(f.Connect());
  f.sim->writeStatus = 0;
  f.Write();
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"ERROR004: Failed, please try again."});
  EXPECT_EQ(f.config.LastWrite(), WriteState::Failed);

  // An acknowledgement of another length counts as a failure too.
  f.host.messages.clear();
  // The first data byte is 1, the value a good one-byte acknowledgement carries, so it is the
  // extra byte alone that makes this a failure.
  f.logger->SetResponder('U', [](SimulatedLogger& self, const SimRequest&) {
    const std::uint8_t data[] = {1, 0};
    return SimFrames{self.MakeFrame('V', data)};
  });
  f.Write();
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"ERROR004: Failed, please try again."});

  f.host.messages.clear();
  f.logger->SetBehaviour(SimBehaviour::Silent);
  f.transport.ClearSent();
  f.Write();
  EXPECT_EQ(f.SentCodes(), (std::vector<std::uint8_t>{'U', 'U', 'U'}));  // sent, then resent twice
  EXPECT_FALSE(f.host.progressShown);
  EXPECT_EQ(f.config.LastWrite(), WriteState::Sent);
  // The logger was found: what is reported is the request it left unanswered.
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"The logger did not answer the configuration write."});

  f.host.messages.clear();
  // A read left unanswered is reported in its own words, and the session still counts as connected
  // afterwards.
  f.config.StartConfigurationRead(f.engine);
  f.Settle();
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"The logger did not answer the configuration read."});
  EXPECT_TRUE(f.engine.Connected());
}

// The acknowledged 'U' leads straight to the clock command '['. One message appears for the pair,
// the one about the time, so the block's success is not announced separately. Index 2 of the
// stored clock is the hour, 09 in BCD.
TEST(ConfigSession, JuniperWriteIsFollowedByTheClock) {
  SimulatedLogger::Model model;
  model.deviceType = 23;
  model.identLength = 22;
  ConfigFixture f(model);
  f.sim->fireRate = 50;
  f.sim->sampling = 2;
  f.sim->logInterval = 10;
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.state->LoggerFamily, Family::Juniper);
  EXPECT_EQ(f.Pane().Model().Value(174), "50");
  f.transport.ClearSent();
  f.Write();
  EXPECT_EQ(f.SentCodes(), (std::vector<std::uint8_t>{'U', '['}));
  EXPECT_EQ(f.logger->GetMemory().clockBcd[2], 0x09);
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"Successfully set the logger time."});
}

// Here the delete is offered without ShowDeleteAfterSync being set by the test. Three questions
// come in order: the write prompt, the offer after success, and the Delete command's own
// confirmation. They lead to a single delete.
TEST(ConfigSession, AlderSuccessOffersTheDelete) {
  SimulatedLogger::Model model;
  model.deviceType = 2;
  model.identLength = 47;
  ConfigFixture f(model);
  f.sim->sampling = 5;
  f.sim->logInterval = 60;
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(AlderSettings::Of(*f.state).Model, 10);
  f.Write();
  EXPECT_EQ(f.host.questions, (std::vector<std::string>{
                              "\r\nAre you sure to synchronize the configuration to the logger?",
                              "Succeeded to setup the logger. Would you like to delete all the old logs?",
                              "Do you want to Delete all logs from memory?",
                          }));
  EXPECT_EQ(f.logger->GetMemory().deletes, 1);
}

// The eight channel names are shown from item 176 on, so the eighth is item 183. Its name is 16
// bytes long, the most the rule allows, and has to come back whole. Channels 4 to 7 are unnamed;
// the message reports channel 4, the first of them.
TEST(ConfigSession, CedarOctoType81ShowsItsNames) {
  SimulatedLogger::Model model;
  model.deviceType = 81;
  model.identLength = 22;
  ConfigFixture f(model);
  f.sim->channelNames = {"Inlet", "Outlet", "Tank 1", "", "", "", "", "Sixteen-bytes-xx"};
  ASSERT_TRUE(f.Connect());
  const PaneModel& m = f.Pane().Model();
  EXPECT_EQ(m.Value(176), "Inlet");
  EXPECT_EQ(m.Value(178), "Tank 1");
  EXPECT_EQ(m.Value(183), "Sixteen-bytes-xx");
  EXPECT_TRUE(m.Has(165));
  // Empty names fail rule set D before anything is sent.
  f.Write();
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{
                           "channel-4. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte"});
  EXPECT_TRUE(f.sim->writes.empty());
}

// The Spruce logger's answers, written by hand from its side of the cable.
void ServeSpruce(SimulatedLogger& logger, std::vector<std::uint8_t>& refreshWritten) {
  // The vector is captured by reference in one of the responders, so it has to outlive every
  // request the logger may still answer.
  logger.SetResponder('S', [](SimulatedLogger& self, const SimRequest&) {
    // A frame has 20 bytes besides its data, so 56 data bytes make a frame of 76. Data starts at
    // frame byte 15, which is why the indexes below are written as a frame offset minus 15; the
    // name at data index 1 is frame byte 16.
    std::vector<std::uint8_t> data(76 - 20, 0);
    const char name[] = "Spruce";
    std::memcpy(data.data() + 1, name, 6);             // 16
    data[40 - 15] = 1;                                 // type
    data[47 - 15] = 120;                               // LogInterval 120
    return SimFrames{self.MakeFrame('T', data)};
  });
  logger.SetResponder('_', [](SimulatedLogger& self, const SimRequest&) {
    // The interval of 20 follows a leading 1. The ']' write uses the same layout, where 30 is sent
    // as 1, 30, 0, 0, 0.
    const std::uint8_t data[] = {1, 20, 0, 0, 0};
    return SimFrames{self.MakeFrame(0x60, data)};
  });
  logger.SetResponder('U', [](SimulatedLogger& self, const SimRequest&) { return SimFrames{self.MakeAck('V', 1)}; });
  logger.SetResponder(']', [&refreshWritten](SimulatedLogger& self, const SimRequest& request) {
    refreshWritten = request.data;
    return SimFrames{self.MakeAck('^', 1)};
  });
}

// Connecting takes two reads for this family, the block and then the refresh interval, and each
// refreshes the pane once, hence two refreshes. Writing takes three steps, each sent after the one
// before it is acknowledged, with one question at the start and one message at the end.
TEST(ConfigSession, SpruceChainWritesTheBlockThenTheRefreshIntervalThenTheClock) {
  SimulatedLogger::Model model;
  model.deviceType = 1;
  model.identLength = 51;
  model.alarms = {40, -10, 80, 20};
  ConfigFixture f(model);
  std::vector<std::uint8_t> refreshWritten;
  ServeSpruce(*f.logger, refreshWritten);
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.state->LoggerFamily, Family::Spruce);
  EXPECT_EQ(f.state->SamplingInterval, 20);  // from the refresh-interval read
  EXPECT_EQ(f.host.refreshes, 2);

  f.state->SamplingInterval = 30;  // as though typed in the pane
  f.transport.ClearSent();
  // Called on the session directly because the fixture's Write would also wait for the chain to
  // finish. The second call returns Sent like the first, so the proof that it started nothing is
  // further down: one question asked, and each code sent once.
  EXPECT_EQ(f.config.Write(f.engine), WriteState::Sent);
  // A second Write while the chain runs is not started.
  EXPECT_EQ(f.config.Write(f.engine), WriteState::Sent);
  f.Settle();
  EXPECT_EQ(f.host.questions.back(), "Are you sure to set new configuration to the logger?");
  EXPECT_EQ(f.host.questions.size(), 1u);
  EXPECT_EQ(f.SentCodes(), (std::vector<std::uint8_t>{'U', ']', '['}));
  EXPECT_EQ(refreshWritten, (std::vector<std::uint8_t>{1, 30, 0, 0, 0}));
  // The ']' frame: 5 data bytes and the 20 that surround them.
  EXPECT_EQ(f.transport.SentFrames()[1].bytes.size(), 25u);
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"Success to synchronize all the configuration (including time)!"});
  // Zero means that no reply is awaited any more, so the chain has really ended and has not just
  // gone quiet.
  EXPECT_EQ(f.state->ExpectedReply, 0);
  EXPECT_FALSE(f.host.progressShown);
}

// The clock goes out as BCD in the order seconds, minutes, hour, day, month, century, year. The
// session's 09:30:00 on 14 March 2026 therefore becomes 00 30 09 14 03 20 26, written in hex.
TEST(ConfigSession, SyncTimeSendsTheSessionClock) {
  SimulatedLogger::Model model;
  model.deviceType = 22;
  model.identLength = 22;
  ConfigFixture f(model);
  ASSERT_TRUE(f.Connect());
  EXPECT_EQ(f.state->LoggerFamily, Family::Rowan);
  f.config.SyncTime(f.engine);
  f.Settle();
  const auto& clock = f.logger->GetMemory().clockBcd;
  EXPECT_EQ(std::vector<std::uint8_t>(clock.begin(), clock.end()),
            (std::vector<std::uint8_t>{0x00, 0x30, 0x09, 0x14, 0x03, 0x20, 0x26}));
  EXPECT_EQ(f.host.Texts(), std::vector<std::string>{"Succeeded to setup logger time."});
}

}  // namespace
}  // namespace tarvin::testing
