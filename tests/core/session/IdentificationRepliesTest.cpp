// What the receive handler does with identification replies and with blocks
// once a logger is connected.
#include <gtest/gtest.h>

#include "support/RecordingHooks.h"

namespace tarvin::testing {
namespace {

// A reply with a bad check byte ends the whole search instead of leading to the next speed: reader
// and timer are both stopped. The 100 ms allowed here are far below the 1300 ms after which the
// next attempt would be due.
TEST(IdentificationReply, WrongCheckByteIsReportedAndEndsTheAttempt) {
  RecordingSession s;
  s.Plug({.deviceType = 64, .identLength = 22}).SetBehaviour(SimBehaviour::BadCheck);
  s.engine.Connect();
  s.clock.Advance(100);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "CRC is invalid!");
  EXPECT_EQ(s.host.messages[0].icon, MessageIcon::Stop);
  EXPECT_FALSE(s.engine.Connected());
  EXPECT_FALSE(s.transport.ReaderRunning());
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
  EXPECT_FALSE(s.host.progressShown);
}

// Type 64 connects with a 22-byte reply, so it is the length alone that fails here. Each length
// gets a session of its own, which keeps the count of one message meaningful.
TEST(IdentificationReply, LengthsOtherThanTheFourModelsFail) {
  for (std::size_t length : {21u, 24u, 46u, 52u}) {
    RecordingSession s;
    s.Plug({.deviceType = 64, .identLength = length});
    s.engine.Connect();
    s.clock.Advance(100);
    ASSERT_EQ(s.host.messages.size(), 1u) << length;
    EXPECT_EQ(s.host.messages[0].text, "Failed to connect to the logger.");
    EXPECT_FALSE(s.engine.Connected());
    EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
  }
}

// The message is the one for a bad length, not the one for a bad check byte, so for a block this
// long the length decides first.
TEST(IdentificationReply, LongBlockWithWrongCheckByteFailsOnItsLength) {
  RecordingSession s;
  s.transport.AddEmptyPort("/dev/ttyACM0");
  s.ports.ports = {"/dev/ttyACM0"};
  s.engine.Connect();
  // Injected after Connect, when the reader is running; the empty port sends nothing itself, so
  // this block is the only input.
  s.transport.Inject(std::vector<std::uint8_t>(300, 0x55));
  s.clock.Advance(10);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "Failed to connect to the logger.");
}

// A well-formed reply with status 0 stops reader and timer just as a bad check byte does, but
// shows no message.
TEST(IdentificationReply, RefusedStatusEndsTheAttemptSilently) {
  RecordingSession s;
  s.Plug({.deviceType = 64, .identLength = 22, .identStatus = 0});
  s.engine.Connect();
  s.clock.Advance(100);
  EXPECT_TRUE(s.host.messages.empty());
  EXPECT_FALSE(s.engine.Connected());
  EXPECT_FALSE(s.transport.ReaderRunning());
  EXPECT_FALSE(s.clock.IsTimerRunning(TimerId::Reply));
}

// A 17-byte block is too short to be judged as a reply. The reader stops, but the timer is left
// running so that the next attempt still comes; stopping it as well would strand the search
// without a message.
TEST(IdentificationReply, ShortBlockLetsTheTimerMoveOn) {
  RecordingSession s;
  s.transport.AddEmptyPort("/dev/ttyACM0");
  s.ports.ports = {"/dev/ttyACM0"};
  s.engine.Connect();
  s.transport.Inject(std::vector<std::uint8_t>(17, 0));
  s.clock.Advance(10);
  EXPECT_FALSE(s.transport.ReaderRunning());
  EXPECT_TRUE(s.clock.IsTimerRunning(TimerId::Reply));
  EXPECT_TRUE(s.host.messages.empty());
}

TEST(IdentificationReply, CodeOtherThanRConnectsWithoutIdentityAndTheTimerRunsOn) {
  RecordingSession s;
  // Preset values that the reply must leave alone: if its contents were taken over in spite of the
  // code 'S', the count and kinds checked below could change.
  s.state->ChannelCount = 2;
  s.state->ChannelKinds = {0, 1};
  s.Plug({.deviceType = 3, .identLength = 23, .serial = "LARCH00001", .identCode = 'S'});
  s.engine.Connect();
  s.clock.Advance(100);
  EXPECT_TRUE(s.engine.Connected());
  EXPECT_EQ(s.state->LoggerFamily, Family::Larch);
  EXPECT_EQ(s.state->ChannelCount, 2u);
  EXPECT_EQ(s.state->ChannelKinds[1], 1);
  // The reply carries type 3, which selects the family but is not stored.
  EXPECT_EQ(s.state->DeviceTypeCode, 0);
  EXPECT_TRUE(s.clock.IsTimerRunning(TimerId::Reply));
  EXPECT_TRUE(s.host.progressShown);
  // The Larch standby request goes to a serial it never learnt, so nobody
  // answers; once its resends are spent the timer rule gives up, connected,
  // and says which request went unanswered.
  s.clock.Advance(10000);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "The logger did not answer the change of its run mode.");
  EXPECT_TRUE(s.engine.Connected());
}

TEST(UnplugRule, PortErrorWhileConnectedBreaksTheConnectionAndStopsRealtime) {
  RecordingSession s;
  s.Plug({.deviceType = 64, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  // Set by hand, so that breaking the connection has a realtime run to stop; the hook counts
  // exactly one stop.
  s.state->RealtimeRunning = true;
  s.transport.FailPort();
  s.clock.Advance(1);
  EXPECT_FALSE(s.engine.Connected());
  EXPECT_EQ(s.hooks.realtimeStops, 1);
  EXPECT_FALSE(s.transport.ReaderRunning());
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "The USB cable was unplugged and the connection was broken!");
  EXPECT_EQ(s.host.messages[0].icon, MessageIcon::Stop);
  // After the break a new connect is allowed again.
  EXPECT_TRUE(s.engine.CanConnect());
}

TEST(UnplugRule, LoggerGoneWhenARequestIsSent) {
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = 64, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  logger.SetBehaviour(SimBehaviour::Gone);
  // Here the loss is noticed through a request, not through an error reported by the port, and it
  // must end in the same message.
  s.Exchange();
  EXPECT_FALSE(s.engine.Connected());
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "The USB cable was unplugged and the connection was broken!");
}

// During identification a block of 17 bytes stops the reader. Once connected the same length is
// ordinary data, so neither the connection nor the user is disturbed.
TEST(UnplugRule, SeventeenByteDataIsNotMistakenForAnUnplug) {
  RecordingSession s;
  s.Plug({.deviceType = 64, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  s.transport.Inject(std::vector<std::uint8_t>(17, 0x11));
  s.clock.Advance(1);
  EXPECT_TRUE(s.engine.Connected());
  EXPECT_TRUE(s.host.messages.empty());
}

TEST(ConnectedBlocks, FamilyWithoutHandlerIsReported) {
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = 64, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  // Changed after a normal connect, because the family is what selects the handler for later
  // blocks. Two blocks follow, yet exactly one message is expected.
  s.state->LoggerFamily = Family::PdfData;
  s.transport.Inject(std::vector<std::uint8_t>(9, 0));
  s.transport.Inject(logger.MakeAck('Z', 1));
  s.clock.Advance(1);
  ASSERT_EQ(s.host.messages.size(), 1u);
  EXPECT_EQ(s.host.messages[0].text, "Unknown logger type!");
  EXPECT_EQ(s.host.messages[0].icon, MessageIcon::Stop);
}

// Unlike a family without a handler, this one is known and drops both acknowledgements quietly: no
// message is shown and no configuration reaches the hooks.
TEST(ConnectedBlocks, WillowCIgnoresEveryReply) {
  RecordingSession s;
  SimulatedLogger& logger = s.Plug({.deviceType = 40, .identLength = 22});
  ASSERT_TRUE(s.ConnectAndSettle());
  EXPECT_EQ(s.state->LoggerFamily, Family::WillowC);
  s.transport.Inject(logger.MakeAck('Z', 1));
  s.transport.Inject(logger.MakeAck('T', 1));
  s.clock.Advance(1);
  EXPECT_TRUE(s.host.messages.empty());
  EXPECT_TRUE(s.hooks.config.empty());
}

TEST(ConnectedBlocks, OversizedBlockIsHandledInBufferSizedPieces) {
  RecordingSession s;
  s.Plug({.deviceType = 1, .identLength = 51});
  ASSERT_TRUE(s.ConnectAndSettle());
  // Set by hand in place of a real download request, so the injected bytes are taken as stream
  // data.
  s.state->ExpectedReply = 'X';  // a Spruce stream runs
  // Two full buffers and 7 bytes more need at least three pieces. The total counted by the hook
  // shows that none of them is lost or handled twice, and the stream goes on afterwards.
  s.transport.Inject(std::vector<std::uint8_t>(FrameBufferSize * 2 + 7, 0xAB));
  s.clock.Advance(1);
  EXPECT_EQ(s.hooks.streamBytes, FrameBufferSize * 2 + 7);
  EXPECT_TRUE(s.transport.Streaming());
}

TEST(SerialTraceSwitch, RecordsRequestsAndRepliesWhileOn) {
  RecordingSession s;
  s.Plug({.deviceType = 64, .identLength = 22});
  // Switched on before connecting, so the trace holds the 20-byte request and the 22-byte reply.
  s.engine.SetTraceEnabled(true);
  ASSERT_TRUE(s.ConnectAndSettle());
  ASSERT_EQ(s.host.traceRows.size(), 2u);
  EXPECT_EQ(s.host.traceRows[0].type, "Write");
  EXPECT_EQ(s.host.traceRows[0].total, "20");
  EXPECT_EQ(s.host.traceRows[1].type, "Read");
  EXPECT_EQ(s.host.traceRows[1].total, "22");
  // The clock starts at 09:30:00, and the reply arrives 15 ms later.
  EXPECT_EQ(s.host.traceRows[1].time, "09:30:00 015");
  // Switching off keeps the rows already recorded and adds none for the next exchange; switching
  // on again starts with an empty trace.
  s.engine.SetTraceEnabled(false);
  s.Exchange();
  EXPECT_EQ(s.host.traceRows.size(), 2u);
  EXPECT_EQ(s.engine.Trace().Rows().size(), 2u);
  s.engine.SetTraceEnabled(true);
  EXPECT_TRUE(s.engine.Trace().Rows().empty());
}

}  // namespace
}  // namespace tarvin::testing
