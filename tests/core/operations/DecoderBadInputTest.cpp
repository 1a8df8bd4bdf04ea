/*
 * Feeds the log decoders repeated, cut, miscounted and random bytes and checks what they keep,
 * flag or leave out. Packet tests hand single frames to DecodePacketRecords through a shorthand.
 * Stream tests put a whole answer into the state's download buffer and run the decode function
 * that StreamEndingFor picks for the logger. Packets decoded one after another add to the same
 * reading table, so the order of calls on one state matters.
 */
#include <random>

#include <gtest/gtest.h>

#include "core/families/cedar_duo/CedarDuoRecords.h"
#include "core/families/rowan/RowanRecords.h"
#include "core/families/willow/WillowRecords.h"
#include "core/operations/SegmentedStream.h"
#include "core/operations/SimDecoding.h"

namespace tarvin {
namespace {

SimBlocks WillowPackets(LoggerState& s, int readings, const SimSensorValues& sensors = {21.5, 45.5, 20.5, 44.5}) {
  return SimPackets(TestSerial, 'X', LogRecordFormat(ModelOf(s)), MinuteReadings(sensors, readings));
}

DecodeOutcome DecodePacket(LoggerState& s, const std::vector<std::uint8_t>& frame) {
  return DecodePacketRecords(s, frame, PacketLayoutFor(s));
}

TEST(PacketDecoding, RepeatedAndOlderPacketsAddNothing) {
  auto s = DecoderState(Family::WillowD, 51, 4);
  const SimBlocks packets = WillowPackets(*s, 200);  // 75 records per packet: 3 packets
  ASSERT_EQ(packets.size(), 3u);
  DecodePacket(*s, packets[0]);
  DecodePacket(*s, packets[1]);
  // Neither repeat has a packet number above 2, the last one taken, so the count stays at 2 x 75 =
  // 150.
  EXPECT_EQ(DecodePacket(*s, packets[1]).added, 0);
  EXPECT_EQ(DecodePacket(*s, packets[0]).added, 0);
  EXPECT_EQ(s->ReadingCount, 150);
  EXPECT_EQ(s->PacketNumber, 2);
  EXPECT_EQ(s->PacketTotal, 3);
}

TEST(PacketDecoding, RecordCountPastTheFrameKeepsTheWholeRecords) {
  auto s = DecoderState(Family::Willow, 6, 4);
  std::vector<std::uint8_t> frame = WillowPackets(*s, 10)[0];
  frame[PacketRecordCountOffset] = 250;  // claims far more than the frame holds
  const DecodeOutcome outcome = DecodePacket(*s, frame);
  EXPECT_TRUE(outcome.truncated);
  EXPECT_EQ(s->ReadingCount, 10);
}

TEST(PacketDecoding, FramesTooShortForAHeaderAreRefused) {
  auto s = DecoderState(Family::Willow, 6, 4);
  const std::vector<std::uint8_t> ones(DownloadBufferSize, 0xFF);
  // A packet's record count stands at index 20, so a frame of 20 bytes ends just before it.
  for (std::size_t length : {0, 17, 20}) {
    EXPECT_TRUE(DecodePacketRecords(*s, std::span(ones).first(length), PacketLayoutFor(*s)).truncated) << length;
  }
  // A packet as long as the download buffer, its records all 0xFF: all 255
  // are read, and none of them holds a real date.
  EXPECT_EQ(DecodePacketRecords(*s, ones, PacketLayoutFor(*s)).invalidTimes, 255);
  EXPECT_EQ(s->ReadingCount, 0);
}

TEST(PacketDecoding, GasRecordsMendImpossibleDates) {
  auto s = DecoderState(Family::Gas, 103, 2);
  auto readings = MinuteReadings({21.5, 45.5}, 3);
  // Each field that is out of range falls back to its lowest value and the others stay: month 13
  // becomes 01 and hour 24 becomes 00, while day 31 and 59:59 survive in the second record.
  readings[0].time = {2030, 0, 0, 25, 60, 63};
  readings[1].time = {2030, 13, 31, 24, 59, 59};
  readings[2].time = {2030, 15, 5, 31, 0, 0};
  s->ReadingCount = 0;
  DecodePacket(*s, SimPackets(TestSerial, 'X', LogRecordFormat(ModelOf(*s)), readings)[0]);
  ASSERT_EQ(s->ReadingCount, 3);
  EXPECT_EQ(StampText(*s, 0), "20300101000000");
  EXPECT_EQ(StampText(*s, 1), "20300131005959");
  EXPECT_EQ(StampText(*s, 2), "20300105000000");
}

TEST(PacketStream, CutMidRecordKeepsTheReadingsBefore) {
  auto s = DecoderState(Family::Spruce, 1, 3);
  SimReadings sim;
  sim.logs = MinuteReadings({21.5, 45.5}, 300);
  PutStream(*s, *sim.Answer(ModelOf(*s), TestSerial, 'W', {}));
  s->DownloadByteCount -= 5 + 3;  // the trailer and part of the last record
  const DecodeOutcome outcome = StreamEndingFor(*s)->decode(*s);
  EXPECT_TRUE(outcome.truncated);
  EXPECT_EQ(s->ReadingCount, 299);
}

TEST(PacketStream, APacketOfNoRecordsEndsTheDecodingKeepingWhatCameBefore) {
  auto s = DecoderState(Family::Larch, 74, 2, {0, 1});
  SimBlocks blocks = SimPackets(TestSerial, '^', LogRecordFormat(ModelOf(*s)), MinuteReadings({21.5, 45.5}, 300));
  // Only the count byte changes; the records stay in the frame, so the packet is empty by its own
  // claim alone.
  blocks[1][PacketRecordCountOffset] = 0;
  PutStream(*s, blocks);
  const DecodeOutcome outcome = StreamEndingFor(*s)->decode(*s);
  EXPECT_TRUE(outcome.emptyPacket);
  // One full packet: 26 bytes of framing, the rest 12-byte records, which gives 125. The third
  // packet is not read either, though nothing is wrong with it.
  EXPECT_EQ(s->ReadingCount, static_cast<std::int32_t>((FrameBufferSize - 26) / 12));
}

TEST(PacketStream, StopsStoringAtTheReadingLimit) {
  auto s = DecoderState(Family::Rowan, 22, 1);
  SimReadings sim;
  // 100 more than the 140,000 readings the table holds.
  sim.logs = MinuteReadings({1.5}, 140'100);
  PutStream(*s, *sim.Answer(ModelOf(*s), TestSerial, 'W', {}));
  const DecodeOutcome outcome = StreamEndingFor(*s)->decode(*s);
  EXPECT_TRUE(outcome.tableFull);
  EXPECT_EQ(s->ReadingCount, static_cast<std::int32_t>(MaxReadings));
}

TEST(PacketStream, RowanRecordsWithoutValueLeaveNoReading) {
  auto s = DecoderState(Family::Rowan, 22, 1);
  auto readings = MinuteReadings({1.5}, 5);
  // A raw value of 0 marks a Rowan record as having no reading. Records 0, 2 and 4 remain, so row
  // 1 is the third minute, 14:07 + 2 = 14:09.
  readings[1].sensors[0] = 0;
  readings[3].sensors[0] = 0;
  PutStream(*s, SimPackets(TestSerial, 'X', LogRecordFormat(ModelOf(*s)), readings));
  StreamEndingFor(*s)->decode(*s);
  ASSERT_EQ(s->ReadingCount, 3);
  EXPECT_EQ(StampText(*s, 1), "20240305140900");
}

TEST(CedarDuoStream, ShortStreamsHoldNoReadings) {
  auto s = DecoderState(Family::CedarDuo, 39, 2);
  // Bytes that are not zero lie beyond each short count, so a decoder that ignored
  // DownloadByteCount would have something to read.
  s->DownloadBuffer.fill(0x11);
  for (std::int32_t n : {0, 5, 19, 23}) {
    s->ReadingCount = 0;
    s->DownloadByteCount = n;
    EXPECT_EQ(DecodeCedarDuoStream(*s).added, 0) << n;
  }
}

SimBlocks SegmentFrames(LoggerState& s, LogTimeFields start, std::size_t readings) {
  SimReadings sim;
  // One segment stores a start time and an interval of 60 seconds instead of a time for each
  // reading, so reading i falls i minutes after the start.
  sim.segments.push_back({start, 60, std::vector<SimSensorValues>(readings, SimSensorValues{21.5, 45.5})});
  return *sim.Answer(ModelOf(s), TestSerial, 'W', {});
}

TEST(SegmentedStream, ImpossibleStartTimesBecome2010) {
  auto s = DecoderState(Family::Juniper, 23, 1);
  // A start in 2005 is replaced as a whole, not just in its year. The interval still counts from
  // the new start, which puts the third reading at 00:02:00.
  PutStream(*s, SegmentFrames(*s, {2005, 2, 3, 4, 5, 6}, 3));
  const DecodeOutcome outcome = StreamEndingFor(*s)->decode(*s);
  EXPECT_EQ(outcome.invalidStartTimes, 1);
  ASSERT_EQ(s->ReadingCount, 3);
  EXPECT_EQ(StampText(*s, 0), "20100101000000");
  EXPECT_EQ(StampText(*s, 2), "20100101000200");
}

TEST(SegmentedStream, AStreamCutInsideASegmentKeepsTheSegmentsBefore) {
  auto s = DecoderState(Family::SpruceB, 37, 3);
  SimBlocks frames = SegmentFrames(*s, {2024, 3, 5, 0, 0, 0}, 500);  // two frames
  ASSERT_EQ(frames.size(), 2u);
  PutStream(*s, frames);
  // Ten readings' worth of bytes at 4 bytes each, yet the expected count is the first frame's
  // alone: a segment that is cut is dropped whole, unlike a packet stream, which keeps the records
  // before the cut.
  s->DownloadByteCount -= 40;
  const DecodeOutcome outcome = StreamEndingFor(*s)->decode(*s);
  EXPECT_TRUE(outcome.truncated);
  EXPECT_EQ(s->ReadingCount, static_cast<std::int32_t>((FrameBufferSize - 35) / 4));
}

TEST(SegmentedStream, AlderBNeedsFortyOneBytes) {
  auto s = DecoderState(Family::AlderB, 32, 3);
  PutStream(*s, SegmentFrames(*s, {2024, 3, 5, 0, 0, 0}, 1));
  // Guards the premise: if the simulated frame grew to 41 bytes, the check below would no longer
  // test the limit.
  ASSERT_LT(s->DownloadByteCount, 41);
  EXPECT_EQ(StreamEndingFor(*s)->decode(*s).added, 0);
}

// Whatever a logger sends, the decoders stay inside their buffers (the
// tests run under AddressSanitizer) and inside the reading table.
TEST(DecoderRobustness, RandomBytesNeverReachPastTheBuffers) {
  // A fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(4242);
  const std::pair<Family, std::uint16_t> loggers[] = {
      {Family::Spruce, 1},   {Family::Juniper, 23}, {Family::SpruceB, 37}, {Family::AlderB, 32},
      {Family::Alder, 1},    {Family::Rowan, 22},   {Family::Birch, 21},   {Family::CedarDuo, 39},
      {Family::Larch, 97},   {Family::Larch, 96},   {Family::Gas, 71}};
  for (const auto& [family, type] : loggers) {
    // One state serves all 40 rounds, so bytes of longer earlier rounds remain in the buffer past
    // the current count.
    auto s = DecoderState(family, type, 4, {5, 1, 7, 3});
    for (int round = 0; round < 40; ++round) {
      const std::size_t n = random() % 6000;
      for (std::size_t i = 0; i < n; ++i) {
        // Sprinkle the markers the decoders look for.
        const std::uint32_t pick = random() % 64;
        s->DownloadBuffer[i] = pick == 0 ? 0x24 : pick == 1 ? 0x29 : static_cast<std::uint8_t>(random());
      }
      s->DownloadByteCount = static_cast<std::int32_t>(n);
      // About half the rounds start with only three free rows, so that the table limit is reached
      // even by input that yields few readings.
      s->ReadingCount = static_cast<std::int32_t>(random() % 2 ? 0 : MaxReadings - 3);
      StreamEndingFor(*s)->decode(*s);
      ASSERT_LE(s->ReadingCount, static_cast<std::int32_t>(MaxReadings));
    }
  }
  auto s = DecoderState(Family::Willow, 6, 4);
  std::vector<std::uint8_t> frame(FrameBufferSize);
  for (int round = 0; round < 200; ++round) {
    for (std::uint8_t& byte : frame) byte = static_cast<std::uint8_t>(random());
    // Packets that are not newer than the last one add nothing. Without this reset, one high
    // random number would make the decoder pass over most later frames.
    s->PacketNumber = 0;
    DecodePacketRecords(*s, std::span(frame).first(random() % FrameBufferSize), WillowManualLayout(*s));
    ASSERT_LE(s->ReadingCount, static_cast<std::int32_t>(MaxReadings));
  }
}

}  // namespace
}  // namespace tarvin
