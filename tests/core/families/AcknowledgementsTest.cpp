// Every family's acknowledgements and where its other replies are handed on.
#include <gtest/gtest.h>

#include "core/families/larch/LarchPane.h"
#include "core/link/Requests.h"
#include "support/RecordingHooks.h"

namespace tarvin::testing {
namespace {

// Fits BuildTimeSetRequest, which also needs a time, to the one-argument function pointer in
// AckCase.
void TimeSet(LoggerState& s) { BuildTimeSetRequest(s, LocalTime{2025, 6, 1, 8, 0, 0, 0}); }

struct AckCase {
  // Becomes part of the test's name, so it must be unique within the table and hold only letters,
  // digits and underscores.
  const char* name;
  // The type alone doesn't settle the family: type 1 is a Spruce case with an identLength of 51
  // and an Alder case with 47.
  std::uint8_t type;
  std::size_t identLength;
  void (*build)(LoggerState&);
  // The status byte the simulator answers with. 1 means accepted; the table uses 0 and 2 for
  // refusals.
  std::uint8_t status;
  MessageStyle style;
  // Compared character for character, including a leading line break where the family has one.
  const char* text;
};

class Acknowledgements : public ::testing::TestWithParam<AckCase> {};

TEST_P(Acknowledgements, ShowTheFamilysTextTellTheOutcomeAndEndTheExchange) {
  const AckCase& c = GetParam();
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = c.type, .identLength = c.identLength});
  ASSERT_TRUE(s.ConnectAndSettle());
  // Set after connecting, so that a refusing status applies to the request under test and not to
  // what a family sends while it connects, such as Larch's mode switch.
  logger.SetAckStatus(c.status);
  // The progress display and ExpectedReply start out set, so that the checks at the end can tell
  // clearing them from never having touched them.
  s.host.progressShown = true;
  s.state->ExpectedReply = 90;
  c.build(*s.state);
  s.Exchange();
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].style, c.style);
  EXPECT_EQ(s.host.messages[0].text, c.text);
  ASSERT_EQ(s.host.acknowledgements.size(), 1u);
  // The expected code is worked out from the request still in TxFrame, so this holds only while no
  // further request has been built there after the acknowledgement.
  EXPECT_EQ(s.host.acknowledgements[0].replyCode, ReplyTo(s.state->TxFrame[CodeOffset]));
  // Anything but 1 counts as refused, as the WillowManualDeleteRefused case shows with status 2.
  EXPECT_EQ(s.host.acknowledgements[0].accepted, c.status == 1);
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
  EXPECT_FALSE(s.host.progressShown);
  EXPECT_EQ(s.state->ExpectedReply, 0);
}

constexpr auto Box = MessageStyle::Box;
constexpr auto Dialog = MessageStyle::Dialog;

// The wording depends on the request as well as the family: a refused Willow delete reports 004
// for the automatic request and 006 for the manual one. A new family or request needs its own rows
// here, ideally one accepted and one refused.
INSTANTIATE_TEST_SUITE_P(
    Families, Acknowledgements,
    ::testing::Values(
        AckCase{"WillowDelete", 5, 22, BuildDeleteAutoRequest, 1, Dialog, "\r\nSuccess."},
        AckCase{"WillowDeleteRefused", 5, 22, BuildDeleteAutoRequest, 0, Dialog, "\r\n004 Failed, please try again."},
        AckCase{"WillowManualDelete", 5, 22, BuildManualDeleteRequest, 1, Dialog, "\r\nSuccess."},
        AckCase{"WillowManualDeleteRefused", 5, 22, BuildManualDeleteRequest, 2, Dialog,
                "\r\n006: Failed, please try again."},
        AckCase{"WillowDDeleteAll", 51, 22, BuildDeleteAllRequest, 1, Dialog, "Success."},
        AckCase{"CedarOctoDeleteAllRefused", 50, 22, BuildDeleteAllRequest, 0, Dialog, "Failed, please try again."},
        AckCase{"SpruceDelete", 1, 51, BuildDeleteAutoRequest, 1, Box, "Success!"},
        AckCase{"SpruceDeleteRefused", 1, 51, BuildDeleteAutoRequest, 0, Box, "COMM error!"},
        AckCase{"SpruceTimeSet", 1, 51, TimeSet, 1, Box,
                "Success to synchronize all the configuration (including time)!"},
        AckCase{"SpruceBDelete", 37, 22, BuildDeleteAutoRequest, 1, Box,
                "Successfully to delete all the logs from the logger."},
        AckCase{"SpruceBDeleteRefused", 37, 22, BuildDeleteAutoRequest, 0, Box, "Communication errorr, code 03."},
        AckCase{"SpruceBTimeSet", 38, 22, TimeSet, 1, Box, "Successfully set the logger time."},
        AckCase{"SpruceBTimeSetRefused", 38, 22, TimeSet, 0, Box, "Communication errorr, code 04."},
        AckCase{"JuniperDelete", 23, 22, BuildDeleteAutoRequest, 1, Box,
                "Successfully to delete all the logs from the logger."},
        AckCase{"JuniperDeleteRefused", 23, 22, BuildDeleteAutoRequest, 0, Box,
                "Failed to synchronize time to the logger."},
        AckCase{"JuniperTimeSet", 23, 22, TimeSet, 1, Box, "Successfully set the logger time."},
        AckCase{"AlderDelete", 1, 47, BuildDeleteAutoRequest, 1, Box, "Succeeded to delete old logs."},
        AckCase{"AlderBDeleteRefused", 25, 22, BuildDeleteAutoRequest, 0, Box, "Communication errorr, code 07."},
        AckCase{"AlderTimeSet", 1, 47, TimeSet, 1, Box, "Succeeded to setup logger time."},
        AckCase{"AlderTimeSetRefused", 32, 22, TimeSet, 0, Box, "Failed to synchronize time to the logger."},
        AckCase{"CedarDuoDelete", 39, 22, BuildDeleteAutoRequest, 1, Box, "Success!"},
        AckCase{"CedarDuoTimeSet", 39, 22, TimeSet, 1, Box, "Success to setup time!"},
        AckCase{"CedarDuoTimeSetRefused", 39, 22, TimeSet, 0, Box, "COMM error!"},
        AckCase{"RowanDelete", 22, 22, BuildDeleteAutoRequest, 1, Box, "Succeeded to delete old logs."},
        AckCase{"RowanTimeSetRefused", 22, 22, TimeSet, 0, Box, "Failed to synchronize time to the logger."},
        AckCase{"LarchDelete", 3, 23, BuildGuardedDeleteAllRequest, 1, Box, "Succeeded to delete old logs."},
        AckCase{"LarchDeleteRefused", 3, 23, BuildGuardedDeleteAllRequest, 0, Box, "Communication errorr, code 11."},
        AckCase{"LarchFactoryReset", 107, 23, BuildFactoryResetRequest, 1, Box,
                "Successfully restore factory setting."},
        AckCase{"LarchFactoryResetRefused", 107, 23, BuildFactoryResetRequest, 0, Box,
                "Communication errorr, code 09."},
        AckCase{"GasDeleteAll", 64, 22, BuildDeleteAllRequest, 1, Dialog, "Success."},
        AckCase{"GasDeleteAuto", 64, 22, BuildDeleteAutoRequest, 1, Dialog, "\r\nSuccess."},
        AckCase{"GasDeleteAutoRefused", 64, 22, BuildDeleteAutoRequest, 0, Dialog, "\r\n004 Failed, please try again."},
        AckCase{"BirchDelete", 21, 22, BuildGuardedDeleteAllRequest, 1, Dialog, "Success."},
        AckCase{"BirchDeleteRefused", 21, 22, BuildGuardedDeleteAllRequest, 0, Dialog,
                "Failed, please try again."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Acknowledgement, WrongCheckByteIsDroppedAndTheTimerWaits) {
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = 64, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  // Switched on only after connecting, since the connection needs intact replies too.
  logger.SetBehaviour(SimBehaviour::BadCheck);
  BuildDeleteAllRequest(*s.state);
  s.Exchange();
  EXPECT_TRUE(s.host.messages.empty());
  EXPECT_TRUE(s.host.acknowledgements.empty());
  // A dropped frame must not end the exchange. The running timer shows that the session still
  // waits for a reply.
  EXPECT_TRUE(s.clock.IsTimerRunning(TimerId::Reply));
}

TEST(Acknowledgement, WillowOddLengths) {
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = 5, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  s.transport.Inject(logger.MakeFrame('Z', std::vector<std::uint8_t>{1, 0}));  // 22 bytes: not an acknowledgement
  // The same two data bytes under '^' do count as an acknowledgement, but as a refused one,
  // although the first byte is 1. The single message expected below also proves that the 'Z' frame
  // produced none.
  s.transport.Inject(logger.MakeFrame('^', std::vector<std::uint8_t>{1, 0}));
  s.clock.Advance(1);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "\r\n007: Failed, please try again.");
  ASSERT_EQ(s.host.acknowledgements.size(), 1u);
  EXPECT_FALSE(s.host.acknowledgements[0].accepted);
}

TEST(LarchModes, ConnectingSwitchesToStandbyThenReadsTheConfiguration) {
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = 3, .identLength = 23});
  ASSERT_TRUE(s.ConnectAndSettle());
  // Exactly two requests reach the logger. The configuration read is counted by the recording hook
  // and sends no third one.
  ASSERT_EQ(logger.GetMemory().received.size(), 2u);
  EXPECT_EQ(logger.GetMemory().received[1].code, 'W');
  EXPECT_EQ(logger.GetMemory().received[1].data, (std::vector<std::uint8_t>{2}));
  // The setup pane is asked for twice while connecting; the comparison fixes both the number and
  // the order.
  EXPECT_EQ(s.host.panes, (std::vector<Pane>{LarchSetupPane, LarchSetupPane}));
  EXPECT_EQ(s.hooks.configReads, 1);
  EXPECT_FALSE(s.state->ConfigReadPending);
  EXPECT_EQ(s.host.loggerMode, "STANDBY");
  EXPECT_EQ(s.state->DeviceState, RunStateStandby);
}

TEST(LarchModes, AcknowledgedModeBecomesTheDeviceState) {
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = 3, .identLength = 23});
  ASSERT_TRUE(s.ConnectAndSettle());
  for (auto [mode, text] : {std::pair{LoggerMode::Log, "LOG"}, {LoggerMode::Stop, "STOP"}}) {
    BuildModeRequest(*s.state, mode);
    // Set before the exchange, so that it already names the new mode when the acknowledgement
    // arrives.
    s.state->LastModeSent = static_cast<std::uint8_t>(mode);
    s.Exchange();
    EXPECT_EQ(s.host.loggerMode, text);
    EXPECT_EQ(s.state->DeviceState, static_cast<std::uint8_t>(mode));
    // Looks at the simulator's side as well, so that the host can't merely assume a change the
    // logger never made.
    EXPECT_EQ(logger.GetMemory().mode, static_cast<std::uint8_t>(mode));
  }
  // Still the one read from connecting: neither mode change starts another.
  EXPECT_EQ(s.hooks.configReads, 1);
  // Two data bytes starting with 1 are reported as a failure here. Since this is the only message,
  // the two accepted mode changes showed none.
  s.transport.Inject(logger.MakeFrame('X', std::vector<std::uint8_t>{1, 0}));
  s.clock.Advance(1);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "Communication errorr, code 10.");
}

struct Routed {
  std::uint8_t type;
  std::size_t identLength;
  std::uint8_t code;
  std::size_t dataLength;
  // The owner expected to get the reply. The test also checks that the other three get nothing.
  enum To { Download, Sample, Config, Accessory } to;
};

class Routing : public ::testing::TestWithParam<Routed> {};

TEST_P(Routing, RepliesReachTheirOwners) {
  const Routed& r = GetParam();
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = r.type, .identLength = r.identLength});
  ASSERT_TRUE(s.ConnectAndSettle());
  // Injected without a request before it, so the route follows from family, code and length. The
  // parentheses make dataLength bytes of value 1; braces would make a vector of two elements.
  s.transport.Inject(logger.MakeFrame(r.code, std::vector<std::uint8_t>(r.dataLength, 1)));
  s.clock.Advance(1);
  const std::vector<std::uint8_t> code{r.code};
  EXPECT_EQ(s.hooks.download, r.to == Routed::Download ? code : std::vector<std::uint8_t>{});
  EXPECT_EQ(s.hooks.config, r.to == Routed::Config ? code : std::vector<std::uint8_t>{});
  EXPECT_EQ(s.hooks.accessory, r.to == Routed::Accessory ? code : std::vector<std::uint8_t>{});
  // Samples are checked by number only, while the other hooks record the reply code.
  EXPECT_EQ(s.hooks.samples.size(), r.to == Routed::Sample ? 1u : 0u);
  // Several rows carry a single data byte of 1, like an accepted acknowledgement, and must still
  // reach their owner without a message.
  EXPECT_TRUE(s.host.messages.empty());
}

// The same code can have different owners: '\\' with 6 data bytes goes to the download for type 5
// but to the accessory for type 41.
INSTANTIATE_TEST_SUITE_P(
    Families, Routing,
    ::testing::Values(Routed{5, 22, 'X', 1, Routed::Download}, Routed{5, 22, 'X', 200, Routed::Download},
                      Routed{5, 22, '\\', 6, Routed::Download}, Routed{41, 22, '\\', 6, Routed::Accessory},
                      Routed{5, 22, 'T', 60, Routed::Config}, Routed{51, 22, 'V', 1, Routed::Config},
                      Routed{5, 22, 'h', 11, Routed::Sample}, Routed{50, 22, 'h', 17, Routed::Sample},
                      Routed{5, 22, 0x30, 3, Routed::Accessory}, Routed{1, 51, '`', 5, Routed::Config},
                      Routed{1, 51, '^', 1, Routed::Config}, Routed{3, 23, 'Z', 1, Routed::Download},
                      Routed{145, 23, 'a', 2, Routed::Config}, Routed{145, 23, 'c', 1, Routed::Config},
                      Routed{70, 22, 'Z', 1, Routed::Download}, Routed{21, 22, 'Z', 1, Routed::Download},
                      Routed{21, 22, 'X', 50, Routed::Download}, Routed{21, 22, 0x41, 4, Routed::Accessory},
                      Routed{64, 22, 'h', 17, Routed::Sample}));

TEST(Routing, LongFramesPassWithoutTheirCheckByte) {
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = 5, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  // A frame adds 20 bytes to its data. The two sizes lie on either side of the limit, above which
  // a wrong check byte no longer matters.
  for (std::size_t data : {181u, 180u}) {  // 201 and 200 bytes
    SimFrame frame = logger.MakeFrame('X', std::vector<std::uint8_t>(data, 3));
    // The check byte is the fifth from the end. Flipping all its bits makes sure that it no longer
    // matches.
    frame[frame.size() - 5] ^= 0xFF;
    s.transport.Inject(frame);
  }
  s.clock.Advance(1);
  // One 'X' and not two: the 201-byte frame got through and the 200-byte one was dropped.
  EXPECT_EQ(s.hooks.download, (std::vector<std::uint8_t>{'X'}));
}

TEST(Routing, StreamBlocksOfAnySizeGoToTheDownload) {
  struct Case {
    std::uint8_t type;
    std::size_t identLength;
    std::uint8_t streamCode;
  };
  for (const Case& c : {Case{1, 51, 'X'}, Case{39, 22, 'X'}, Case{3, 23, '^'}, Case{21, 22, '^'}, Case{70, 22, '^'}}) {
    // A new session for each family, so that streamBytes starts from zero every time.
    RecordingSession s;
    s.Plug({.deviceType = c.type, .identLength = c.identLength});
    ASSERT_TRUE(s.ConnectAndSettle());
    // Expecting the family's stream code is what makes the session take the bytes that follow as a
    // stream. The code is 'X' for types 1 and 39 and '^' for 3, 21 and 70.
    s.state->ExpectedReply = c.streamCode;
    // Raw bytes without a frame around them: 5 is less than the 20 bytes a frame needs even
    // without data, and 300 is well over the 200-byte limit. Both must be passed on whole, 305
    // bytes together.
    s.transport.Inject(std::vector<std::uint8_t>(5, 0x29));
    s.transport.Inject(std::vector<std::uint8_t>(300, 0x29));
    s.clock.Advance(1);
    // The cast prints the type as a number; a std::uint8_t would come out as a character.
    EXPECT_EQ(s.hooks.streamBytes, 305u) << int(c.type);
    // Stream bytes have their own count and must not also appear as a framed download reply.
    EXPECT_TRUE(s.hooks.download.empty());
  }
}

}  // namespace
}  // namespace tarvin::testing
