// The command enable rules the window and the CLI share.
#include <gtest/gtest.h>

#include "support/Session.h"

namespace tarvin::testing {
namespace {

TEST(EnableRules, BeforeAnyLoggerOnlyConnectAndPortAreOffered) {
  Session s;
  // A new session has no ports and no logger, yet Connect is offered; a missing port is reported
  // only once it is used.
  EXPECT_TRUE(s.engine.CanConnect());
  EXPECT_TRUE(s.engine.CanChoosePort());
  EXPECT_FALSE(s.engine.CanDisconnect());
  EXPECT_FALSE(s.engine.CanProperty());
  EXPECT_FALSE(s.engine.CanDownload());
  EXPECT_FALSE(s.engine.CanDelete());
  EXPECT_FALSE(s.engine.CanRealtime());
  EXPECT_FALSE(s.engine.CanRestoreFactory());
}

TEST(EnableRules, DependOnTheLoggerInView) {
  // Type and identification length together select the logger; the flags are the answers expected
  // while it is connected and idle.
  struct Case {
    std::uint8_t type;
    std::size_t identLength;
    bool del, realtime, log, channels, gprs, calibrate;
  };
  const Case cases[] = {
      {64, 22, true, true, false, false, true, true},     // Gas CO2
      {32, 22, false, false, false, false, false, false},  // AlderB: no delete, no realtime
      {23, 22, true, false, false, false, false, false},   // Juniper type 23: no realtime
      {97, 23, true, false, true, false, true, false},     // Larch type 97: no realtime
      {3, 23, true, true, true, false, true, false},       // Larch
      {21, 22, true, true, false, true, false, false},     // Birch
      {1, 51, true, false, false, false, false, false},    // Spruce
  };
  // A new session for each row keeps the state of one logger from leaking into the next.
  for (const Case& c : cases) {
    Session s;
    s.Plug({.deviceType = c.type, .identLength = c.identLength});
    // The type is cast because a std::uint8_t would be printed as a character and not as a number.
    ASSERT_TRUE(s.ConnectAndSettle()) << int(c.type);
    EXPECT_TRUE(s.engine.CanDownload()) << int(c.type);
    EXPECT_EQ(s.engine.CanDelete(), c.del) << int(c.type);
    EXPECT_EQ(s.engine.CanRealtime(), c.realtime) << int(c.type);
    EXPECT_EQ(s.engine.CanLog(), c.log) << int(c.type);
    EXPECT_EQ(s.engine.CanStopLogging(), c.log) << int(c.type);
    // Standby is refused for each row because nothing is running; the sampling test below shows it
    // being offered.
    EXPECT_FALSE(s.engine.CanStandby()) << int(c.type);
    EXPECT_EQ(s.engine.CanChannelsSetup(), c.channels) << int(c.type);
    EXPECT_EQ(s.engine.CanGprsSetup(), c.gprs) << int(c.type);
    EXPECT_EQ(s.engine.CanCalibrate(), c.calibrate) << int(c.type);
  }
}

TEST(EnableRules, SamplingBlocksTheIdleCommands) {
  Session s;
  s.Plug({.deviceType = 3, .identLength = 23});
  ASSERT_TRUE(s.ConnectAndSettle());
  // The running state is set directly, so the rules are tested without a realtime exchange. The
  // table above allows logging for this same logger when idle, so the refusal of CanLog below
  // comes from the sampling.
  s.state->RealtimeRunning = true;
  s.state->DeviceState = RunStateRealtime;
  EXPECT_FALSE(s.engine.CanDisconnect());
  EXPECT_FALSE(s.engine.CanDownload());
  EXPECT_FALSE(s.engine.CanWifiSetup());
  EXPECT_TRUE(s.engine.CanStopRealtime());
  EXPECT_TRUE(s.engine.CanStandby());
  EXPECT_FALSE(s.engine.CanLog());
}

TEST(Disconnect, EndsAWaitingExchangeAndClosesThePort) {
  Session s;
  SimulatedLogger& logger = s.Plug({.deviceType = 64, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  logger.SetBehaviour(SimBehaviour::Silent);
  // The logger no longer answers, so this leaves a request outstanding with its timer running when
  // Disconnect comes.
  s.Exchange();
  s.engine.Disconnect();
  EXPECT_FALSE(s.engine.Connected());
  EXPECT_FALSE(s.transport.IsOpen());
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
  s.transport.ClearSent();
  // Ten seconds leave ample time for a resend or the give-up message, so a timer that outlived
  // Disconnect would be noticed.
  s.clock.Advance(10000);
  EXPECT_TRUE(s.transport.SentFrames().empty());
  EXPECT_TRUE(s.host.messages.empty());
}

}  // namespace
}  // namespace tarvin::testing
