/*
 * Covers live sampling and the commands that change a logger: deleting logs, switching its mode
 * and restoring factory settings. Sampling tests set the simulated sensor values, let the clock
 * run and then look at the reading table, the device state and the files saved. Command tests look
 * at the last frame sent and the user's question at once, then advance the clock so that the
 * logger's reply can take effect.
 */
#include <gtest/gtest.h>

#include "core/operations/DeviceOperations.h"
#include "core/operations/DewPoint.h"
#include "core/operations/LoggerWithReadings.h"
#include "core/operations/SimDecoding.h"

namespace tarvin::testing {
namespace {

class Realtime : public LoggerWithReadings {
 protected:
  // Begins one minute before midnight, so that a run of little over a minute crosses into the next
  // day.
  Realtime() : LoggerWithReadings({2024, 3, 5, 23, 59, 0, 0}) {}

  // Starts sampling at a 30-second interval and lets `ms` pass.
  void SampleFor(std::uint64_t ms) {
    // The interval is set before Start() so that the run uses it. The first sample is asked for
    // straight away and the next one 30 seconds later, so 1000 ms is enough for exactly one
    // reading.
    state->SamplingInterval = 30;
    ASSERT_TRUE(operations.Realtime().Start(engine));
    clock.Advance(ms);
  }
};

TEST_F(Realtime, SamplesAreStampedWithTheComputerClockAndSavedAtStop) {
  ASSERT_TRUE(Connect(51));
  readings->current = {21.5, 45.5, 20.5, 40.5};
  clock.Advance(2000);  // 23:59:05 and a bit
  SampleFor(40000);     // samples at 23:59:05 and 23:59:35
  EXPECT_EQ(state->DeviceState, RunStateRealtime);
  // While sampling runs, the window may not be closed and no download may begin; Stop() lifts the
  // first again, as checked below.
  EXPECT_FALSE(MayCloseWindow(*state));
  EXPECT_FALSE(engine.CanDownload());
  ASSERT_EQ(state->ReadingCount, 2);
  // Four sensor values become six channels, with a dew point after each temperature and humidity
  // pair. Index 2 is therefore the first dew point, and the second humidity, 40.5, moves from
  // index 3 to 4.
  EXPECT_NEAR(state->ReadingValues[1][2], DewPoint(21.5f, 45.5f), 1e-5f);
  EXPECT_NEAR(state->ReadingValues[1][4], 40.5f, 1e-5f);
  EXPECT_EQ(host.lastTitle, GraphTitle::Realtime);
  operations.Realtime().Stop(engine);
  EXPECT_TRUE(MayCloseWindow(*state));
  EXPECT_EQ(state->DeviceState, RunStateStandby);
  ASSERT_EQ(SavedFiles().size(), 1u);
  EXPECT_EQ(SavedFiles()[0].string(), "ABCDEFGHIJ_20240305_2359.trvd");
}

TEST_F(Realtime, TheFirstSampleAfterMidnightStartsANewFile) {
  ASSERT_TRUE(Connect(51));
  readings->current = {21.5, 45.5, 20.5, 40.5};
  // Connect() ends at about 23:59:03, so requests fall at 23:59:03, 23:59:33 and 00:00:03. The
  // first two readings are saved when the third arrives, and the table starts again with that one
  // alone.
  SampleFor(70000);  // three requests: two before midnight, one after
  ASSERT_EQ(SavedFiles().size(), 1u);
  EXPECT_EQ(state->ReadingCount, 1);
  EXPECT_EQ(StampText(*state, 0).substr(0, 8), "20240306");
  operations.Realtime().Stop(engine);
  EXPECT_EQ(SavedFiles().size(), 2u);
}

TEST_F(Realtime, StoppingWithoutSamplesWritesNoFile) {
  ASSERT_TRUE(Connect(51));
  logger->SetBehaviour(SimBehaviour::Silent);
  SampleFor(5000);
  operations.Realtime().Stop(engine);
  EXPECT_TRUE(SavedFiles().empty());
}

TEST_F(Realtime, LarchThreeChannelSampleCarriesTheDewPoint) {
  ASSERT_TRUE(Connect(1, 23));
  ASSERT_EQ(state->LoggerFamily, Family::Larch);
  // The 99.9 in third place must not show up: for this logger the third channel is worked out from
  // the first two.
  readings->current = {21.5, 45.5, 99.9};
  SampleFor(1000);
  ASSERT_EQ(state->ReadingCount, 1);
  EXPECT_NEAR(state->ReadingValues[0][2], DewPoint(21.5f, 45.5f), 1e-5f);
  EXPECT_EQ(transport.SentFrames().back().bytes[15], 0x5D);
}

TEST_F(Realtime, EightChannelSamplesShowTheirTimeAndValuesAsStatusTexts) {
  ASSERT_TRUE(Connect(50));
  readings->current = {21.5, 45.2, 0.0, 1.5, 2.5, 3.5, 4.5, 99.9};
  SampleFor(1000);
  ASSERT_EQ(state->ReadingCount, 1);
  EXPECT_EQ(host.sampleTime, "2024-03-05 23:59:03");
  ASSERT_EQ(host.channelValues.size(), 8u);
  EXPECT_EQ(host.channelValues[0], "21.5 oC");
  EXPECT_EQ(host.channelValues[1], "45.2 oC");
  EXPECT_EQ(host.channelValues[7], "99.9 oC");
}

TEST_F(Realtime, AWillowDLoggerCanPushSamplesOnItsOwn) {
  ASSERT_TRUE(Connect(51));
  readings->current = {1.5, 2.5, 3.5, 4.5};
  // No Start() is called here; the pushed frame alone switches the session to realtime. Its values
  // are stored without dew points, so 4.5 sits at index 3, unlike the sampled readings of the same
  // logger type in the first test.
  transport.Inject(readings->PushedSample(TestSerial));
  clock.Advance(10);
  EXPECT_TRUE(state->RealtimeRunning);
  EXPECT_EQ(state->DeviceState, RunStateRealtime);
  ASSERT_EQ(state->ReadingCount, 1);
  EXPECT_NEAR(state->ReadingValues[0][3], 4.5f, 1e-6f);
  operations.Realtime().Stop(engine);
  EXPECT_EQ(SavedFiles().size(), 1u);
}

TEST_F(Realtime, StandbyOfALarchLoggerSavesTheSamplesFirst) {
  ASSERT_TRUE(Connect(74));
  readings->current = {21.5, 45.5};
  SampleFor(1000);
  ASSERT_TRUE(SetLoggingMode(engine, LoggerMode::Standby));
  // Checked before the clock moves: the run is ended and its file written by SetLoggingMode()
  // itself, while the new device state is checked only after time has passed for the logger to
  // answer.
  EXPECT_FALSE(state->RealtimeRunning);
  EXPECT_EQ(SavedFiles().size(), 1u);
  clock.Advance(1000);
  EXPECT_EQ(state->DeviceState, RunStateStandby);
}

TEST_F(Realtime, AFullReadingTableStopsTheRunAndSavesIt) {
  ASSERT_TRUE(Connect(51));
  readings->current = {1.5, 2.5, 3.5, 4.5};
  SampleFor(1000);
  ASSERT_EQ(state->ReadingCount, 1);
  // As though the run had gone on for months.
  for (std::size_t i = 1; i < MaxReadings - 1; ++i) state->ReadingTimes[i] = state->ReadingTimes[0];
  // One real sample fills row 0 and the loop gives rows 1 to MaxReadings - 2 a valid time, so a
  // single row is left free. The sample due within the next 30 seconds takes it, which must end
  // the run and save the file without a call to Stop().
  state->ReadingCount = static_cast<std::int32_t>(MaxReadings) - 1;
  clock.Advance(30000);
  EXPECT_EQ(state->ReadingCount, static_cast<std::int32_t>(MaxReadings));
  EXPECT_FALSE(state->RealtimeRunning);
  EXPECT_NE(host.Texts().back().find("sampling stopped"), std::string::npos);
  EXPECT_EQ(SavedFiles().size(), 1u);
}

class DeviceOperations : public LoggerWithReadings {
 protected:
  // Needs at least one sent frame, so it must not be called right after ClearSent(). It returns a
  // copy, which later traffic cannot change.
  std::vector<std::uint8_t> LastSent() const { return transport.SentFrames().back().bytes; }
};

TEST_F(DeviceOperations, WillowDDeletesWithAPlainRequest) {
  ASSERT_TRUE(Connect(51));
  ASSERT_TRUE(DeleteLogs(engine));
  EXPECT_EQ(host.questions.back(), "Do you want to delete all logs from memory?");
  EXPECT_EQ(LastSent().size(), 20u);
  // Byte 14 holds the command in these requests. The delete counter is read only after 500 ms,
  // once the logger has handled the frame.
  EXPECT_EQ(LastSent()[14], 'r');
  clock.Advance(500);
  EXPECT_EQ(host.Texts().back(), "Success.");
  EXPECT_EQ(logger->GetMemory().deletes, 1);
}

TEST_F(DeviceOperations, BirchSendsTheGuardedDelete) {
  ASSERT_TRUE(Connect(21));
  ASSERT_TRUE(DeleteLogs(engine));
  // Three bytes longer than the plain WillowD request.
  EXPECT_EQ(LastSent().size(), 23u);
  EXPECT_EQ(LastSent()[15], 0x01);
}

TEST_F(DeviceOperations, WillowManuDeletesTheManualLogsAndNoSendsNothing) {
  ASSERT_TRUE(Connect(6));
  // Second chooses the manual logs, so the manual delete counter must rise.
  host.threeWay = ThreeWayAnswer::Second;
  ASSERT_TRUE(DeleteLogs(engine));
  EXPECT_EQ(LastSent()[14], ']');
  clock.Advance(500);
  EXPECT_EQ(logger->GetMemory().manualDeletes, 1);

  transport.ClearSent();
  // Cancelling has to stop the command before anything is sent, as deleted logs cannot be brought
  // back.
  host.threeWay = ThreeWayAnswer::Cancel;
  EXPECT_FALSE(DeleteLogs(engine));
  EXPECT_TRUE(transport.SentFrames().empty());
}

TEST_F(DeviceOperations, WillowTypesWithOnlyAutomaticLogsAreAskedYesOrNo) {
  ASSERT_TRUE(Connect(41));
  // A No must leave the line silent and return false; the same call with Yes then sends the
  // delete.
  host.yes = false;
  transport.ClearSent();
  EXPECT_FALSE(DeleteLogs(engine));
  EXPECT_EQ(host.questions.back(), "Do you want to Delete all logs from memory?");
  EXPECT_TRUE(transport.SentFrames().empty());
  host.yes = true;
  ASSERT_TRUE(DeleteLogs(engine));
  EXPECT_EQ(LastSent()[14], 'Y');
  EXPECT_EQ(host.progressText, "Delete Auto-logs, please wait...");
}

TEST_F(DeviceOperations, LarchModeAcknowledgementSetsTheDeviceState) {
  ASSERT_TRUE(Connect(74));
  ASSERT_TRUE(SetLoggingMode(engine, LoggerMode::Log));
  EXPECT_EQ(LastSent().size(), 21u);
  clock.Advance(500);
  // The state follows the logger's acknowledgement, so the clock must advance before it is
  // checked.
  EXPECT_EQ(state->DeviceState, RunStateLogging);
  EXPECT_EQ(logger->GetMemory().mode, 1);
}

TEST_F(DeviceOperations, FactoryResetOnlyForType107) {
  ASSERT_TRUE(Connect(74));
  transport.ClearSent();
  // Other types are refused with nothing sent, although the logger is connected and in standby.
  EXPECT_FALSE(RestoreFactorySetting(engine));
  EXPECT_TRUE(transport.SentFrames().empty());
}

TEST_F(DeviceOperations, FactoryResetAsksAndSendsTheZeroSerialRequest) {
  ASSERT_TRUE(Connect(107));
  ASSERT_TRUE(RestoreFactorySetting(engine));
  EXPECT_EQ(host.questions.back(), "Do you want to restore factory setting?");
  // Byte 4 is zero although this logger's serial is ABCDEFGHIJ: the request goes out with a zero
  // serial.
  EXPECT_EQ(LastSent()[4], 0);
  EXPECT_EQ(LastSent()[14], 0x99);
  clock.Advance(500);
  EXPECT_EQ(host.Texts().back(), "Successfully restore factory setting.");
}

}  // namespace
}  // namespace tarvin::testing
