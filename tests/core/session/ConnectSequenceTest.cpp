// The Connect command: ports, line speeds and the reply timer rule.
#include <gtest/gtest.h>

#include "core/families/gas/GasPane.h"
#include "support/RecordingHooks.h"

namespace tarvin::testing {
namespace {

// Compared character for character with the message shown, so the wording has to stay exactly as
// it is.
constexpr const char* NoLogger =
    "Connect failed: not search the logger,please check drive instal or logger connect state.";

// One request as sent: where, at which speed and when on the test clock. The defaulted comparison
// lets whole sequences be checked with a single expectation.
struct Attempt {
  std::string port;
  std::uint32_t baud;
  std::uint64_t atMs;
  bool operator==(const Attempt&) const = default;
};

// Leaves out the bytes of each frame, so order and timing can be compared apart from the content.
std::vector<Attempt> Attempts(const SimulatorTransport& transport) {
  std::vector<Attempt> attempts;
  for (const auto& sent : transport.SentFrames()) attempts.push_back({sent.port, sent.baud, sent.atMs});
  return attempts;
}

// Each port gets six attempts 1300 ms apart: 19200 twice, then 38400, 115200, 9600 and 57600. That
// is 6 * 1300 = 7800 ms for a port, so the second port starts at 7800 and giving up falls at
// 15600.
TEST(ConnectSequence, UnansweredPortIsAskedAtEverySpeedThenTheNextPortThenGivesUp) {
  RecordingSession s;
  s.transport.AddEmptyPort("/dev/ttyACM0");
  s.transport.AddEmptyPort("/dev/ttyUSB0");
  s.ports.ports = {"/dev/ttyACM0", "/dev/ttyUSB0"};
  s.engine.Connect();
  EXPECT_TRUE(s.host.progressShown);
  EXPECT_EQ(s.host.progressText, "Connect to the logger. COM:/dev/ttyACM0, Baud:19200");
  // Runs well past 15600 ms, so an attempt or message too many would show up.
  s.clock.Advance(20000);

  const std::vector<Attempt> expected{
      {"/dev/ttyACM0", 19200, 0},     {"/dev/ttyACM0", 19200, 1300},  {"/dev/ttyACM0", 38400, 2600},
      {"/dev/ttyACM0", 115200, 3900}, {"/dev/ttyACM0", 9600, 5200},   {"/dev/ttyACM0", 57600, 6500},
      {"/dev/ttyUSB0", 19200, 7800},  {"/dev/ttyUSB0", 19200, 9100},  {"/dev/ttyUSB0", 38400, 10400},
      {"/dev/ttyUSB0", 115200, 11700}, {"/dev/ttyUSB0", 9600, 13000}, {"/dev/ttyUSB0", 57600, 14300},
  };
  EXPECT_EQ(Attempts(s.transport), expected);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, NoLogger);
  EXPECT_EQ(s.host.messages[0].style, MessageStyle::Box);
  EXPECT_EQ(s.host.messages[0].icon, MessageIcon::Stop);
  EXPECT_EQ(s.host.messages[0].atMs, 15600u);
  EXPECT_FALSE(s.engine.Connected());
  EXPECT_FALSE(s.host.progressShown);
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
  // The same 20-byte request goes out at every speed and on both ports.
  for (const auto& sent : s.transport.SentFrames()) {
    EXPECT_EQ(sent.bytes, (std::vector<std::uint8_t>{0x01, 0x16, 0x7B, 0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x51, 0x51,
                                                     0x29, 0x7D, 0x7E, 0x04}));
  }
}

// With an empty port list Connect reports at once, without the clock moving and without sending
// anything. The search with rfind at position 0 compares just the start of the text, leaving the
// rest of the message open.
TEST(ConnectSequence, NoPortsListed) {
  RecordingSession s;
  s.engine.Connect();
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].style, MessageStyle::Dialog);
  EXPECT_EQ(s.host.messages[0].text.rfind("Did not find any devices connected to a USB port. \r\n", 0), 0u);
  EXPECT_TRUE(s.transport.SentFrames().empty());
}

// Both refusals happen inside Connect, so the message is there before the clock moves. It joins
// the port names with a comma and then gives each port a line with its own reason. The timer must
// not be left running, as there is nothing to wait for.
TEST(ConnectSequence, NoPortOpensListsEveryPortAndSaysWhy) {
  RecordingSession s;
  s.ports.ports = {"/dev/ttyACM0", "/dev/ttyUSB3"};
  s.transport.RefuseOpen("/dev/ttyACM0",
                         {OpenStatus::PermissionDenied, "permission denied; add your user to the group dialout"});
  s.transport.RefuseOpen("/dev/ttyUSB3", {OpenStatus::Busy, "busy: another program holds the port"});
  s.engine.Connect();
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].style, MessageStyle::Dialog);
  EXPECT_EQ(s.host.messages[0].text,
            "\r\n Connect failed: port /dev/ttyACM0,/dev/ttyUSB3 can not be opened."
            "\r\n/dev/ttyACM0: permission denied; add your user to the group dialout"
            "\r\n/dev/ttyUSB3: busy: another program holds the port");
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
}

TEST(ConnectSequence, SkipsPortsThatDoNotOpen) {
  RecordingSession s;
  s.ports.ports = {"/dev/ttyACM0"};
  s.transport.RefuseOpen("/dev/ttyACM0", {OpenStatus::Busy, "busy"});
  // Plugging in after the list was assigned matters, since the assignment would replace the list.
  // The refused port keeps its place, which is why the logger's port has index 1 and not 0.
  s.Plug({.deviceType = 64, .identLength = 22}, "/dev/ttyACM1");
  ASSERT_TRUE(s.ConnectAndSettle());
  EXPECT_EQ(s.state->PortPath, "/dev/ttyACM1");
  EXPECT_EQ(s.engine.PortIndex(), 1u);
}

TEST(ConnectSequence, PortVanishingBetweenSpeedsIsReported) {
  RecordingSession s;
  s.transport.AddEmptyPort("/dev/ttyACM0");
  s.ports.ports = {"/dev/ttyACM0"};
  s.engine.Connect();
  // Refused only after Connect, so the first open succeeds and the first request goes out.
  s.transport.RefuseOpen("/dev/ttyACM0", {OpenStatus::NotFound, ""});
  // At 2600 ms the first attempt at another speed is due, after the two at 19200. By then the port
  // has failed to open again, and the search ends with a message of its own instead of the one for
  // a missing logger.
  s.clock.Advance(2600);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "Connect failed: /dev/ttyACM0 can not be opened.");
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
}

TEST(ConnectSequence, LoggerAnsweringOnlyAtAHigherSpeedIsFoundThereAndTriedThereFirstNextTime) {
  RecordingSession s;
  s.Plug({.deviceType = 64, .identLength = 22, .baud = 115200});
  ASSERT_TRUE(s.ConnectAndSettle());
  EXPECT_EQ(s.state->BaudRate, 115200);
  // 115200 is the fourth attempt, due after 3 * 1300 = 3900 ms, and the reply is in 15 ms later.
  EXPECT_EQ(s.clock.ElapsedMs(), 3900u + 15u);

  s.engine.Disconnect();
  EXPECT_FALSE(s.engine.Connected());
  // Emptying the list makes entry 0 the first request of the second connect, which shows that the
  // speed outlived Disconnect.
  s.transport.ClearSent();
  ASSERT_TRUE(s.ConnectAndSettle());
  ASSERT_FALSE(s.transport.SentFrames().empty());
  EXPECT_EQ(s.transport.SentFrames()[0].baud, 115200u);
}

// The chosen port stands second in the list, so being asked first can come only from ChoosePort.
// Choosing a port leaves the usual first speed in place.
TEST(ConnectSequence, ChosenPortIsTriedFirstAt19200) {
  RecordingSession s;
  s.transport.AddEmptyPort("/dev/ttyACM0");
  s.Plug({.deviceType = 64, .identLength = 22}, "/dev/ttyUSB7");
  s.ports.ports = {"/dev/ttyACM0", "/dev/ttyUSB7"};
  s.engine.ChoosePort("/dev/ttyUSB7");
  ASSERT_TRUE(s.ConnectAndSettle());
  EXPECT_EQ(s.transport.SentFrames()[0].port, "/dev/ttyUSB7");
  EXPECT_EQ(s.transport.SentFrames()[0].baud, 19200u);
}

TEST(ConnectSequence, IdentifiedLoggerShowsItsPaneAndStopsWaiting) {
  RecordingSession s;
  s.Plug({.deviceType = 64, .identLength = 22, .serial = "AB12345678"});
  ASSERT_TRUE(s.ConnectAndSettle());
  EXPECT_EQ(s.state->LoggerFamily, Family::Gas);
  // The length is given because the serial fills 10 characters and no terminator is counted on.
  EXPECT_EQ(std::string(s.state->SerialNumber.data(), 10), "AB12345678");
  EXPECT_FALSE(s.host.progressShown);
  EXPECT_FALSE(s.state->FirstConnectPending);
  ASSERT_EQ(s.host.panes.size(), 1u);
  EXPECT_EQ(s.host.panes[0], GasSetupPane);
  EXPECT_EQ(s.hooks.configReads, 1);
  EXPECT_TRUE(s.host.messages.empty());
  // Once connected, downloading is offered while connecting and choosing a port are not.
  EXPECT_TRUE(s.engine.CanDownload());
  EXPECT_FALSE(s.engine.CanConnect());
  EXPECT_FALSE(s.engine.CanChoosePort());
}

// ArmReplyTimer takes the waiting time and the number of resends. With 2600 and 2 the request goes
// out at 0, 2600 and 5200 ms after the start, and the last wait ends at 3 * 2600 = 7800 with the
// message. Unlike a failed search, this leaves the connection up.
TEST(ReplyTimer, RequestUnansweredWhileConnectedResendsThenGivesUpButStaysConnected) {
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = 64, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  // Silenced only after connecting, as the identification itself needs an answer.
  logger.SetBehaviour(SimBehaviour::Silent);
  s.transport.ClearSent();
  const std::uint64_t start = s.clock.ElapsedMs();
  s.engine.SendFrame();
  s.engine.ArmReplyTimer(2600, 2);
  s.clock.Advance(8000);
  ASSERT_EQ(s.transport.SentFrames().size(), 3u);
  EXPECT_EQ(s.transport.SentFrames()[1].atMs, start + 2600);
  EXPECT_EQ(s.transport.SentFrames()[2].atMs, start + 5200);
  ASSERT_EQ(s.host.messages.size(), 1u);
  // A logger was found, so it is not reported missing.
  EXPECT_EQ(s.host.messages[0].text, UnansweredRequestText);
  EXPECT_EQ(s.host.messages[0].atMs, start + 7800);
  EXPECT_TRUE(s.engine.Connected());

  s.host.messages.clear();
  // No resends, so the first 1300 ms without a reply already end the wait, and the text passed
  // here replaces the general one.
  s.engine.ArmReplyTimer(1300, 0, "The logger did not answer the test request.");
  s.clock.Advance(2000);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "The logger did not answer the test request.");
}

}  // namespace
}  // namespace tarvin::testing
