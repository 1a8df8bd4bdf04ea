/*
 * Runs whole downloads against simulated loggers of several families and checks the dialog text,
 * the decoded readings and the saved file. Connect settles the logger's family, the readings
 * object holds what the logger will answer, and RunDownload drives the exchange to its end. Tests
 * that need a faulty logger replace its answer or silence it after connecting. RunDownload is true
 * even for a download that failed, so success has to be read from LastEnd() and the dialog.
 */
#include <gtest/gtest.h>

#include "core/operations/DewPoint.h"
#include "core/operations/LoggerWithReadings.h"
#include "core/operations/SimDecoding.h"

namespace tarvin::testing {
namespace {

class DownloadSession : public LoggerWithReadings {
 protected:
  // Demands that this is the only file, so it suits tests that save once. The date and time in the
  // name are those of the last reading, to the minute.
  void ExpectSavedAs(const std::string& name) {
    const auto files = SavedFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].string(), name);
    EXPECT_EQ(operations.Download().LastEnd().finish.path.filename().string(), name);
  }
};

TEST_F(DownloadSession, PacketsOfAWillowDLogger) {
  ASSERT_TRUE(Connect(51));
  readings->logs = MinuteReadings({1.2345, -2.5, 3.5, 0.25}, 200);
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(host.dialog.front(), "Begin to download logs from the logger. Please wait...");
  EXPECT_EQ(LastDialogText(), "\r\nSuccess.");
  EXPECT_TRUE(host.finished);
  ASSERT_EQ(state->ReadingCount, 200);
  // Minute readings start at 14:07, and 199 minutes later it is 17:26, the time that also ends up
  // in the file name.
  EXPECT_EQ(StampText(*state, 199), "20240305172600");
  EXPECT_NEAR(state->ReadingValues[199][0], 1.2345f, 1e-6f);
  // No reply is awaited any more, so the session left nothing pending.
  EXPECT_EQ(state->ExpectedReply, 0);
  ExpectSavedAs("ABCDEFGHIJ_20240305_1726.trvd");
}

TEST_F(DownloadSession, ALastPacketWithoutRecordsEndsACompleteDownload) {
  ASSERT_TRUE(Connect(51));
  readings->logs = MinuteReadings({1.5, -2.5, 3.5, 0.25}, 20);
  // 20 readings fill four packets of 5, and the empty one is the fifth. It counts as received,
  // hence PacketNumber 5, but adds no reading.
  readings->recordsPerPacket = 5;
  readings->emptyLastPacket = true;
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(LastDialogText(), "\r\nSuccess.");
  EXPECT_TRUE(operations.Download().LastEnd().complete);
  EXPECT_EQ(state->ReadingCount, 20);
  EXPECT_EQ(state->PacketNumber, 5);
  EXPECT_EQ(SavedFiles().size(), 1u);
}

TEST_F(DownloadSession, WillowAsksForAutoOrManualLogs) {
  ASSERT_TRUE(Connect(6));
  readings->logs = MinuteReadings({25.5, 60.1, 20.2, 55.3}, 20);
  readings->manualLogs = MinuteReadings({21.5, 50.5, 19.5, 40.5}, 7);
  // The second answer stands for manual logs. The two sets differ in size, 20 and 7, so the
  // reading count shows which one came.
  host.threeWay = ThreeWayAnswer::Second;
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(host.questions.size(), 1u);
  // Byte 14 of a request frame holds its code.
  EXPECT_EQ(transport.SentFrames().back().bytes[14], '[');
  EXPECT_EQ(LastDialogText(), "\r\nSuccess.");
  ASSERT_EQ(state->ReadingCount, 7);
  EXPECT_NEAR(state->ReadingValues[6][1], 50.5f, 1e-5f);
  ExpectSavedAs("ABCDEFGHIJ_20240305_1413.trvd");

  host.threeWay = ThreeWayAnswer::Cancel;
  // Forgets the frames of the download above, so that an empty list proves the cancelled one sent
  // nothing.
  transport.ClearSent();
  EXPECT_FALSE(operations.Download().Start(engine));
  EXPECT_TRUE(transport.SentFrames().empty());
}

TEST_F(DownloadSession, StreamOfASpruceLogger) {
  // Type 1 alone does not settle the family: with an identification of 51 bytes it is Spruce, with
  // 47 it is Alder.
  ASSERT_TRUE(Connect(1, 51));
  ASSERT_EQ(state->LoggerFamily, Family::Spruce);
  readings->logs = MinuteReadings({-3.5}, 500);
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(LastDialogText(), "Succeeded to download all the logs.");
  // Searched for in the whole dialog because the success text comes after it.
  EXPECT_NE(std::find(host.dialog.begin(), host.dialog.end(), "Received total data: " +
                          std::to_string(state->DownloadByteCount) + " bytes!"),
            host.dialog.end());
  ASSERT_EQ(state->ReadingCount, 500);
  EXPECT_NEAR(state->ReadingValues[499][0], -3.5f, 1e-6f);
  ExpectSavedAs("ABCDEFGHIJ_20240305_2226.trvd");
}

TEST_F(DownloadSession, LogQueryThenStreamOfALarchLogger) {
  ASSERT_TRUE(Connect(74));
  ASSERT_EQ(state->LoggerFamily, Family::Larch);
  readings->logs = MinuteReadings({21.5, 45.5}, 300);
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(host.dialog.front(), "\r\nDownloading...");
  EXPECT_EQ(LastDialogText(), "\r\nSuccess.");
  ASSERT_EQ(state->ReadingCount, 300);
  EXPECT_NEAR(state->ReadingValues[299][1], 45.5f, 1e-6f);
  EXPECT_EQ(state->DeviceState, RunStateStandby);
  ExpectSavedAs("ABCDEFGHIJ_20240305_1906.trvd");
}

TEST_F(DownloadSession, SegmentedStreamOfAJuniperLogger) {
  ASSERT_TRUE(Connect(23));
  // Readings 600 seconds apart: the last is 899 x 10 = 8,990 minutes after the start, 6 days 5
  // hours 50 minutes, so 11 March 15:50.
  readings->segments.push_back({{2024, 3, 5, 10, 0, 0}, 600, std::vector<SimSensorValues>(900, {4.5})});
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(LastDialogText(), "Succeeded to download all the logs.");
  ASSERT_EQ(state->ReadingCount, 900);
  EXPECT_EQ(StampText(*state, 899), "20240311155000");
  ExpectSavedAs("ABCDEFGHIJ_20240311_1550.trvd");
}

TEST_F(DownloadSession, OneFrameOfACedarDuoLogger) {
  ASSERT_TRUE(Connect(39));
  readings->logs = MinuteReadings({21.5, -1.5}, 100);
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(LastDialogText(), "Succeeded to download all the logs.");
  EXPECT_EQ(state->ReadingCount, 100);
  EXPECT_EQ(SavedFiles().size(), 1u);
}

TEST_F(DownloadSession, LoggersWithoutLogsSayWhatTheirFamilySays) {
  ASSERT_TRUE(Connect(51));
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(LastDialogText(), "No logs.");
  EXPECT_TRUE(SavedFiles().empty());
}

TEST_F(DownloadSession, LarchWithoutLogs) {
  ASSERT_TRUE(Connect(74));
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(LastDialogText(), "No logs.");
}

TEST_F(DownloadSession, ALarchStreamOf21BytesHoldsNoLogs) {
  ASSERT_TRUE(Connect(74));
  readings->logs = MinuteReadings({21.5, 45.5}, 3);
  // The logger has announced logs but streams only a bare acknowledgement. That counts as finding
  // none, and the text differs from the "No logs." of a logger that announces none.
  logger->SetResponder(']', [](SimulatedLogger& self, const SimRequest&) { return SimFrames{self.MakeAck('^', 1)}; });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(LastDialogText(), "No logs were found.");
  EXPECT_TRUE(SavedFiles().empty());
}

TEST_F(DownloadSession, ALarchLoggerThatSaysItHoldsLogsAndSendsNothingFails) {
  ASSERT_TRUE(Connect(74));
  readings->logs = MinuteReadings({21.5, 45.5}, 3);
  // Complete silence after announcing logs is a failure, unlike the short answer in the test
  // before.
  logger->SetResponder(']', [](SimulatedLogger&, const SimRequest&) { return SimFrames{}; });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(LastDialogText(), "\r\nThe logger did not send its logs. Please try again.");
  EXPECT_FALSE(operations.Download().LastEnd().succeeded);
  EXPECT_TRUE(SavedFiles().empty());
}

TEST_F(DownloadSession, SpruceWithoutLogs) {
  ASSERT_TRUE(Connect(1, 51));
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(LastDialogText(), "No logs were found.");
}

TEST_F(DownloadSession, ASilentPacketLoggerIsAskedThreeTimesThenReported) {
  ASSERT_TRUE(Connect(51));
  logger->SetBehaviour(SimBehaviour::Silent);
  // Drops the frames sent while connecting, so that the three counted are the download's own
  // attempts.
  transport.ClearSent();
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(transport.SentFrames().size(), 3u);
  EXPECT_FALSE(operations.Download().LastEnd().succeeded);
  EXPECT_TRUE(host.finished);
}

TEST_F(DownloadSession, PacketsStoppingEarlyKeepWhatArrived) {
  ASSERT_TRUE(Connect(51));
  readings->logs = MinuteReadings({1.5, 2.5, 3.5, 4.5}, 200);
  logger->SetResponder('W', [this](SimulatedLogger&, const SimRequest&) {
    SimFrames frames = *readings->Answer({Family::WillowD, 51, 4, 0}, TestSerial, 'W', {});
    // Takes away packet 3, which held the last 50 readings, and leaves 75 + 75 = 150.
    frames.pop_back();
    return frames;
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 150);
  // The text says "up to 75" because a last packet may be partly filled and its count never
  // arrived; here 50 are missing.
  EXPECT_EQ(LastDialogText(),
            "\r\nThe download is incomplete; the readings that arrived were saved."
            "\r\nSaved: 150 readings in " + operations.Download().LastEnd().finish.path.string() + "."
            "\r\nThe logger stopped sending before the last package."
            "\r\nPacket 3 of 3 was not received: up to 75 readings are missing.");
  EXPECT_FALSE(operations.Download().LastEnd().complete);
  EXPECT_EQ(SavedFiles().size(), 1u);
}

TEST_F(DownloadSession, ReachingTheReadingLimitStopsStoringAndSaysSo) {
  ASSERT_TRUE(Connect(51));
  // 200 readings too many. The download still ends with a saved file, holding the first 140,000.
  readings->logs = MinuteReadings({1.5, 2.5, 3.5, 4.5}, static_cast<int>(MaxReadings) + 200);
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, static_cast<std::int32_t>(MaxReadings));
  EXPECT_NE(LastDialogText().find("only the first 140000 readings"), std::string::npos);
  EXPECT_EQ(SavedFiles().size(), 1u);
}

TEST_F(DownloadSession, AStreamLargerThanTheBufferStopsWithAMessage) {
  ASSERT_TRUE(Connect(22));
  ASSERT_EQ(state->LoggerFamily, Family::Rowan);
  readings->logs = MinuteReadings({2.5}, 220'000);  // 10-byte records: 2.25 MB with packet framing
  ASSERT_TRUE(RunDownload());
  // The buffer is filled to its last byte and the rest is not stored. What fits still holds more
  // than 140,000 records of 10 bytes, so the reading limit applies as well.
  EXPECT_EQ(state->DownloadByteCount, static_cast<std::int32_t>(DownloadBufferSize));
  EXPECT_NE(LastDialogText().find("more than 2097152 bytes"), std::string::npos);
  EXPECT_EQ(state->ReadingCount, static_cast<std::int32_t>(MaxReadings));
  EXPECT_EQ(SavedFiles().size(), 1u);
}

}  // namespace
}  // namespace tarvin::testing
