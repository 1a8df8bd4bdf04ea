// Downloads whose packets fail their check. A packet download (automatic or
// manual logs) asks the logger once more and keeps a resend that passes, or
// one that repeats the packet byte for byte (loggers whose firmware always
// sends that check byte); a stream cannot be asked again, so it keeps the
// packet's readings, names it and is not complete. Records without a real
// date and time never become readings.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "core/operations/LoggerWithReadings.h"
#include "core/operations/PacketCheck.h"
#include "core/operations/SimDecoding.h"
#include "core/records/RecordFileReader.h"

namespace tarvin::testing {
namespace {

// Byte 25 is the first value byte of a packet's first record.
constexpr std::size_t FirstValueByte = 25;
// A float holds 400 exactly, so the readings can be compared with == after the trip through the
// packet.
constexpr float Co2 = 400.0f;

// Reaches the logger's side and the download's side of one run: the requests the simulated logger
// received, and the end, dialog text and reading table the download left behind.
class DownloadCheck : public LoggerWithReadings {
 protected:
  const DownloadEnd& End() { return operations.Download().LastEnd(); }
  bool DialogSays(const std::string& part) const { return LastDialogText().find(part) != std::string::npos; }
  // Counts since the logger began recording, so a test with several downloads must take the
  // difference before and after each one.
  int Requests(std::uint8_t code) const {
    const auto& received = logger->GetMemory().received;
    return static_cast<int>(
        std::count_if(received.begin(), received.end(), [code](const SimRequest& r) { return r.code == code; }));
  }
  // Every reading one minute after the one before, from 14:07, all holding `first` in channel 1.
  void ExpectMinuteReadings(int count, float first) const {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_EQ(state->ReadingCount, count);
    for (int i = 0; i < count; ++i) {
      // Minutes carry into hours but hours do not carry into days: i = 299 gives 306 minutes, so
      // 19:06. The formula holds for up to 593 readings, the last at 23:59.
      const LogTimeFields t{2024, 3, 5, 14 + (7 + i) / 60, (7 + i) % 60, 0};
      ASSERT_EQ(std::string(state->ReadingTimes[i].data(), 14), std::string(FormatLogTime(t).data(), 14)) << i;
      ASSERT_EQ(state->ReadingValues[i][0], first) << i;
    }
  }
};

TEST_F(DownloadCheck, APacketDownloadAsksOnceMoreForPacketsThatFailTheirCheck) {
  const struct {
    const char* what;
    std::function<void(SimReadings&)> damage;
    int readings;
    bool complete;
    const char* says;
  } cases[] = {
      {"nothing wrong", [](SimReadings&) {}, 300, true, "\r\nSuccess."},
      {"a bit flipped on the way", [](SimReadings& r) { r.damagedPacket = 2; }, 300, true, "\r\nSuccess."},
      {"firmware that always sends a wrong check byte", [](SimReadings& r) { r.wrongLongCheckBytes = true; }, 300,
       true, "\r\nSuccess."},
  };
  ASSERT_TRUE(Connect(64));
  for (const auto& c : cases) {
    readings->logs = MinuteReadings({Co2, 21.5, 45.5}, 300);  // four packets of 75 records, 1,526 bytes each
    // The cases share one connection and one set of simulated readings, so damage from the case
    // before must be undone first. Packets are numbered from 1, and 0 damages none.
    readings->damagedPacket = 0;
    readings->wrongLongCheckBytes = false;
    c.damage(*readings);
    const int before = Requests('W');
    ASSERT_TRUE(RunDownload()) << c.what;
    EXPECT_EQ(LastDialogText(), c.says) << c.what;
    EXPECT_EQ(End().complete, c.complete) << c.what;
    ExpectMinuteReadings(c.readings, Co2);
    // One request when nothing is wrong, two when a resend was needed. The choice hangs on the
    // case's text, so renaming "nothing wrong" in the table changes what is expected.
    EXPECT_EQ(Requests('W') - before, std::string(c.what) == "nothing wrong" ? 1 : 2) << c.what;
  }
}

TEST_F(DownloadCheck, ManualLogsAreAskedForOnceMoreToo) {
  const struct {
    const char* what;
    std::function<void(SimReadings&)> damage;
  } cases[] = {
      {"a bit flipped on the way", [](SimReadings& r) { r.damagedPacket = 1; }},
      {"firmware that always sends a wrong check byte", [](SimReadings& r) { r.wrongLongCheckBytes = true; }},
  };
  ASSERT_TRUE(Connect(6));
  for (const auto& c : cases) {
    // With 26 bytes of framing, 1,500 bytes remain for records, so the packets hold 100 and 50
    // readings.
    readings->manualLogs = MinuteReadings({21.5, 50.5, 19.5, 40.5}, 150);  // two packets of 15-byte records
    readings->damagedPacket = 0;
    readings->wrongLongCheckBytes = false;
    c.damage(*readings);
    const int before = Requests('[');
    ASSERT_TRUE(RunDownload(LogChoice::Manual)) << c.what;
    EXPECT_EQ(LastDialogText(), "\r\nSuccess.") << c.what;
    EXPECT_TRUE(End().complete) << c.what;
    ExpectMinuteReadings(150, 21.5f);
    EXPECT_EQ(Requests('[') - before, 2) << c.what;
  }
}

TEST_F(DownloadCheck, APacketFailingAgainDifferentlyIsLeftOutAndTheOthersKeepTheirPlace) {
  ASSERT_TRUE(Connect(64));
  readings->logs = MinuteReadings({Co2, 21.5, 45.5}, 300);
  int sent = 0;
  logger->SetResponder('W', [this, &sent](SimulatedLogger&, const SimRequest&) {
    SimFrames frames = *readings->Answer(ModelOf(*state), TestSerial, 'W', {});
    // The first sending is damaged at byte 25 and the second at byte 26. Were both damaged alike,
    // the resend would repeat the packet byte for byte and be accepted.
    frames[1][FirstValueByte + sent++] ^= 0x40;  // another byte each time
    return frames;
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(sent, 2);
  EXPECT_FALSE(End().complete);
  EXPECT_TRUE(End().finish.saved);
  EXPECT_TRUE(DialogSays("Packet 2 of 4 was not received")) << LastDialogText();
  EXPECT_TRUE(DialogSays("1 packet failed the check also when sent again")) << LastDialogText();
  // 300 less the 75 of packet 2. Row 74 is the last of packet 1, 14:07 + 74 minutes = 15:21, and
  // row 75 is the first of packet 3, 14:07 + 150 minutes = 16:37, so no empty rows mark the gap.
  ASSERT_EQ(state->ReadingCount, 225);
  EXPECT_EQ(std::string(state->ReadingTimes[74].data(), 14), "20240305152100");
  EXPECT_EQ(std::string(state->ReadingTimes[75].data(), 14), "20240305163700");
}

TEST_F(DownloadCheck, APacketTheLoggerDoesNotSendAgainKeepsItsReadingsAndIsNamedInTheFile) {
  ASSERT_TRUE(Connect(64));
  readings->logs = MinuteReadings({Co2, 21.5, 45.5}, 300);
  int sent = 0;
  logger->SetResponder('W', [this, &sent](SimulatedLogger&, const SimRequest&) {
    if (sent++ > 0) return SimFrames{};  // asked again, it stays silent
    SimFrames frames = *readings->Answer(ModelOf(*state), TestSerial, 'W', {});
    // The fifth byte from the end is the check byte itself. The records stay intact, which is why
    // all 300 readings can still be compared with what was sent.
    frames[1][frames[1].size() - 5] ^= 0xFF;
    return frames;
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(sent, 2);
  EXPECT_FALSE(End().complete);
  ASSERT_TRUE(End().finish.saved);
  EXPECT_TRUE(DialogSays("\r\nPacket 2 failed its check: its readings were kept but may be wrong."))
      << LastDialogText();
  ExpectMinuteReadings(300, Co2);
  // The file is read back into the same state, so the checks on the downloaded readings have to
  // come before this.
  state->OpenFilePath = End().finish.path.string();
  ASSERT_TRUE(RecordFileReader(*state, false).ok());
  ASSERT_TRUE(state->FileMetadata.has_value());
  EXPECT_EQ(state->FileMetadata->failedPackets, std::vector<std::uint32_t>{2});
}

TEST_F(DownloadCheck, AResentPacketTakesItsPlaceBetweenTheOthers) {
  ASSERT_TRUE(Connect(64));
  readings->logs = MinuteReadings({Co2, 21.5, 45.5}, 300);
  // The first sending loses packet 2 and damages packet 3.
  int sent = 0;
  logger->SetResponder('W', [this, &sent](SimulatedLogger&, const SimRequest&) {
    SimFrames frames = *readings->Answer(ModelOf(*state), TestSerial, 'W', {});
    if (sent++ == 0) {
      // Packet 3 is still at index 2 here; erasing packet 2 first would shift it to index 1. The
      // second sending is left whole, so it supplies both packets.
      frames[2][FirstValueByte] ^= 0x01;
      frames.erase(frames.begin() + 1);
    }
    return frames;
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_TRUE(End().complete) << LastDialogText();
  // The times prove the order: had packet 2 been added at the end, row 75 would already show 16:37
  // instead of 15:22.
  ExpectMinuteReadings(300, Co2);
}

TEST_F(DownloadCheck, AStreamPacketFailingItsCheckKeepsItsReadingsAndIsNamedInTheFile) {
  ASSERT_TRUE(Connect(74, 23));
  readings->logs = MinuteReadings({21.5, 45.5}, 300);  // three packets: 125, 125, 50
  readings->damagedPacket = 2;
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 300);
  EXPECT_FALSE(End().complete);
  ASSERT_TRUE(End().finish.saved);
  EXPECT_TRUE(DialogSays("\r\nPacket 2 failed its check: its readings were kept but may be wrong."))
      << LastDialogText();
  // A single request shows that the failed check led to no second one.
  EXPECT_EQ(Requests(']'), 1);
  state->OpenFilePath = End().finish.path.string();
  ASSERT_TRUE(RecordFileReader(*state, false).ok());
  ASSERT_TRUE(state->FileMetadata.has_value());
  EXPECT_EQ(state->FileMetadata->failedPackets, std::vector<std::uint32_t>{2});
}

TEST_F(DownloadCheck, BytesThatFormNoPacketBecomeNoReadings) {
  ASSERT_TRUE(Connect(74, 23));
  readings->logs = MinuteReadings({21.5, 45.5}, 300);
  logger->SetResponder(']', [](SimulatedLogger&, const SimRequest&) {
    std::mt19937 random(7);
    // The fixed seed yields the same noise on every run, and the message must account for all
    // 5,000 bytes.
    SimFrame noise(5000);
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(random());
    return SimFrames{noise};
  });
  ASSERT_TRUE(RunDownload());
  EXPECT_EQ(state->ReadingCount, 0);
  EXPECT_FALSE(End().complete);
  EXPECT_FALSE(End().finish.saved);
  EXPECT_TRUE(DialogSays("5000 bytes formed no whole packet and were passed over.")) << LastDialogText();
}

TEST_F(DownloadCheck, RecordsWithoutARealDateAndTimeAreLeftOutAsMissing) {
  ASSERT_TRUE(Connect(74, 23));
  std::vector<SimReading> logs = MinuteReadings({21.5, 45.5}, 10);
  // Three kinds of impossible time: a month past 12, an hour past 23, and 29 February in 2023,
  // which is not a leap year. The last has every field in its usual range, so only a check against
  // the calendar finds it.
  logs[2].time.month = 14;
  logs[4].time.hour = 31;
  logs[6].time = {2023, 2, 29, 10, 0, 0};
  readings->logs = logs;
  ASSERT_TRUE(RunDownload());
  // This logger's bad records are dropped, 10 - 3 = 7, whereas the Gas decoder mends such dates
  // and keeps the reading.
  EXPECT_EQ(state->ReadingCount, 7);
  EXPECT_FALSE(End().complete);
  EXPECT_TRUE(DialogSays("\r\n3 records had no valid date and time and were left out.")) << LastDialogText();
  for (int i = 0; i < state->ReadingCount; ++i) {
    EXPECT_EQ(std::string(state->ReadingTimes[i].data(), 8), "20240305") << i;
  }
}

TEST(PacketCheck, NamesWhatIsWrongWithAPacket) {
  // Records of 12 bytes whose decoder does nothing, since the check judges a packet's bytes and
  // not its values.
  const LogRecordLayout layout{12, false, [](const std::uint8_t*, const LoggerState&, ReadingRow&) {}, nullptr};
  const SimBlocks packets = SimPackets(TestSerial, 'X', {12, {}}, MinuteReadings({1.0}, 3));
  ASSERT_EQ(packets.size(), 1u);
  const SimFrame good = packets[0];
  const auto check = [&layout](SimFrame frame) { return CheckPacket(frame.data(), frame.size(), layout); };
  EXPECT_EQ(check(good), PacketFault::None);
  SimFrame damaged = good;
  // Records begin at byte 21, four bytes of time before the first value at 25, so byte 30 is
  // inside the first record. Count and length still agree, which leaves only the check byte to
  // notice.
  damaged[30] ^= 0x08;
  EXPECT_EQ(check(damaged), PacketFault::CheckByte);
  SimFrame header = good;
  header[1] = 0;
  EXPECT_EQ(check(header), PacketFault::Shape);
  SimFrame count = good;
  // Four records would need 48 bytes where the packet holds 36.
  count[20] = 4;
  EXPECT_EQ(check(count), PacketFault::Shape);
  SimFrame longer = good;
  // The reverse case: room for a fourth record while the count still says three.
  longer.insert(longer.begin() + 40, 12, 0);
  EXPECT_EQ(check(longer), PacketFault::Shape);
  // Records of a layout that knows only their time may be longer, all alike.
  const LogRecordLayout timesOnly{4, false, nullptr, nullptr};
  // The 36 record bytes divide evenly among three records, 12 each, which is enough for a layout
  // that needs only the first 4.
  EXPECT_EQ(CheckPacket(good.data(), good.size(), timesOnly), PacketFault::None);
}

}  // namespace
}  // namespace tarvin::testing
