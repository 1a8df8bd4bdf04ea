// Downloads that lose something on the way: a packet that fails its check,
// a stream packet that claims to be empty, a link that vanishes. What arrived
// is saved, and the download says what is missing instead of "Success.".
#include <gtest/gtest.h>

#include "core/operations/LoggerWithReadings.h"
#include "core/operations/SimDecoding.h"
#include "core/records/RecordFileReader.h"
#include "support/HandWrittenRecords.h"

namespace tarvin::testing {
namespace {

// Counted back from the frame's size, because the frame length varies with the number of records;
// four bytes follow the check byte.
constexpr std::size_t CheckByteFromEnd = 5;

// Damages or cuts the logger's answer and then checks three things together: how many readings
// were kept, whether the end is marked complete, and what the dialog names as missing. Changes to
// the answer must follow Connect(), which creates the logger and sets its normal answers.
class IncompleteDownload : public LoggerWithReadings {
 protected:
  // The 'W' answer of the logger in view, changed by `alter` before it is sent.
  void AlterDownload(std::function<void(SimFrames&)> alter) {
    // `alter` is captured by value because the responder runs later, when the download asks, long
    // after this method has returned. The frames are also built at that moment, so they reflect
    // what `readings` holds by then.
    logger->SetResponder('W', [this, alter](SimulatedLogger&, const SimRequest&) {
      SimFrames frames = *readings->Answer(ModelOf(*state), TestSerial, 'W', {});
      alter(frames);
      return frames;
    });
  }
  // Returns a reference to the operation's own result, which the next download changes. Copy
  // whatever has to outlast another RunDownload().
  const DownloadEnd& End() { return operations.Download().LastEnd(); }
  bool DialogSays(const std::string& part) const { return LastDialogText().find(part) != std::string::npos; }
};

TEST_F(IncompleteDownload, APacketFailingItsCheckIsNamedAsMissing) {
  ASSERT_TRUE(Connect(51));
  // Short packets carry a check byte (long ones pass unchecked).
  readings->logs = MinuteReadings({1.5, 2.5, 3.5, 4.5}, 20);
  readings->recordsPerPacket = 5;
  AlterDownload([](SimFrames& frames) { frames[1][frames[1].size() - CheckByteFromEnd] ^= 0x5A; });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 15);
  EXPECT_TRUE(End().finish.saved);
  EXPECT_FALSE(End().complete);
  EXPECT_EQ(LastDialogText(),
            "\r\nThe download is incomplete; the readings that arrived were saved."
            "\r\nSaved: 15 readings in " + End().finish.path.string() + "."
            "\r\nPacket 2 of 4 was not received: 5 readings are missing.");
}

TEST_F(IncompleteDownload, AStreamPacketClaimingNoRecordsStopsTheDecodingAndSaysSo) {
  ASSERT_TRUE(Connect(1, 51));
  readings->logs = MinuteReadings({-3.5}, 600);  // three packets: 251, 251, 98
  // Clears the record count that the second packet announces while its 251 records stay in place.
  // The decoder cannot tell where the next packet begins, so it keeps the 251 readings of the
  // first packet and does not reach the third, though it was sent.
  AlterDownload([](SimFrames& frames) { frames[1][20] = 0; });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 251);
  EXPECT_FALSE(End().complete);
  EXPECT_TRUE(DialogSays("\r\nPacket 3 of 3 was not received")) << LastDialogText();
  EXPECT_TRUE(DialogSays("A packet announced no readings but did not end there")) << LastDialogText();
  EXPECT_EQ(SavedFiles().size(), 1u);
}

TEST_F(IncompleteDownload, AWellFormedEmptyStreamPacketIsPassedOver) {
  ASSERT_TRUE(Connect(1, 51));
  readings->logs = MinuteReadings({-3.5}, 600);
  AlterDownload([this](SimFrames& frames) {
    // Unlike the packet in the test above, this one announces no records and really ends there. It
    // is inserted between the first and second real packets, so decoding has to step over it to
    // reach 600 readings.
    const std::uint8_t empty[] = {0, 3, 0, 2, 0, 0};
    frames.insert(frames.begin() + 1, logger->MakeFrame('X', empty));
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 600);
  EXPECT_TRUE(End().complete);
  EXPECT_EQ(LastDialogText(), "Succeeded to download all the logs.");
}

TEST_F(IncompleteDownload, ALinkThatVanishesMidStreamKeepsWhatArrived) {
  ASSERT_TRUE(Connect(74));
  readings->logs = MinuteReadings({21.5, 45.5}, 300);  // packets of 125, 125, 50
  logger->SetResponder(']', [this](SimulatedLogger&, const SimRequest& request) {
    SimFrames frames = *readings->Answer(ModelOf(*state), TestSerial, ']', request.data);
    frames.pop_back();
    transport.FailPort(200);
    return frames;
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 250);
  EXPECT_FALSE(End().complete);
  ASSERT_TRUE(End().finish.saved);
  EXPECT_TRUE(DialogSays("\r\nThe connection was broken after " + std::to_string(state->DownloadByteCount) +
                         " bytes."))
      << LastDialogText();
  // The download's own text tells of the broken link: no second box.
  EXPECT_TRUE(host.Texts().empty()) << host.Texts().front();
  const auto partial = End().finish.path;
  const std::string partialBytes = testing::ReadFile(partial);

  // Plugged in again, the whole download arrives beside the partial one.
  ServeReadings(*logger, readings, ModelOf(*state));
  engine.Connect();
  ASSERT_TRUE(clock.RunUntil([this] { return engine.Connected() && state->DeviceState == RunStateStandby; }, 60000));
  clock.Advance(3000);
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 300);
  EXPECT_TRUE(End().complete);
  EXPECT_EQ(LastDialogText(), "\r\nSuccess.");
  EXPECT_NE(End().finish.path, partial);
  EXPECT_EQ(SavedFiles().size(), 2u);
  EXPECT_EQ(testing::ReadFile(partial), partialBytes);
}

TEST_F(IncompleteDownload, ALinkThatVanishesBetweenPacketsSaysAfterWhichOne) {
  ASSERT_TRUE(Connect(51));
  readings->logs = MinuteReadings({1.5, 2.5, 3.5, 4.5}, 300);
  AlterDownload([this](SimFrames& frames) {
    // 300 readings at 75 a packet make four packets; keeping two gives the 150 readings and the
    // "packet 2 of 4" checked below.
    frames.resize(2);
    transport.FailPort(200);
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 150);
  EXPECT_TRUE(End().finish.saved);
  EXPECT_FALSE(End().complete);
  EXPECT_TRUE(DialogSays("\r\nThe connection was broken after packet 2 of 4.")) << LastDialogText();
}

// A long packet cut out of step passes unchecked; when it looks like a
// configuration block it must not rename the logger under its readings.
TEST_F(IncompleteDownload, AStrayConfigurationBlockMidDownloadChangesNoIdentity) {
  ASSERT_TRUE(Connect(103));  // whose configuration block may have any length
  const std::string name(state->LoggerName.data());
  const std::uint16_t type = state->DeviceTypeCode;
  readings->logs = MinuteReadings({21.5, 45.5}, 1000);
  AlterDownload([this](SimFrames& frames) {
    frames.resize(2);
    std::vector<std::uint8_t> stray(300, 0xC8);
    stray[14] = 'T';
    transport.Inject(stray, 30);
    transport.FailPort(200);
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_TRUE(End().finish.saved);
  EXPECT_EQ(std::string(state->LoggerName.data()), name);
  EXPECT_EQ(state->DeviceTypeCode, type);
  EXPECT_TRUE(host.Texts().empty()) << host.Texts().front();
  const auto saved = std::make_unique<LoggerState>();
  ASSERT_TRUE(LoadRecordDocument(*saved, End().finish.path).ok());
  EXPECT_EQ(std::string(saved->LoggerName.data()), name);
  EXPECT_EQ(saved->DeviceTypeCode, type);
}

TEST_F(IncompleteDownload, APartialDownloadNeverReplacesACompleteOneOfTheSameMinute) {
  ASSERT_TRUE(Connect(51));
  readings->logs = MinuteReadings({1.5, 2.5, 3.5, 4.5}, 20);
  readings->recordsPerPacket = 5;
  ASSERT_TRUE(RunDownload());
  ASSERT_TRUE(End().complete);
  const auto complete = End().finish.path;
  const std::string completeBytes = testing::ReadFile(complete);

  // Packet 2 is lost but packet 4 still arrives, so the last reading is again the one of 14:26 and
  // the partial download would get the same file name. It must then be refused: nothing saved, no
  // success reported, and the complete file unchanged byte for byte.
  AlterDownload([](SimFrames& frames) { frames[1][frames[1].size() - CheckByteFromEnd] ^= 0x5A; });
  ASSERT_TRUE(RunDownload());
  EXPECT_FALSE(End().finish.saved);
  EXPECT_FALSE(End().succeeded);
  EXPECT_TRUE(DialogSays(complete.filename().string() + " already exists and was kept")) << LastDialogText();
  EXPECT_TRUE(DialogSays("Packet 2 of 4 was not received")) << LastDialogText();
  EXPECT_EQ(testing::ReadFile(complete), completeBytes);
}

}  // namespace
}  // namespace tarvin::testing
