/*
 * Turns the readings a simulated logger holds into the frames it sends for a request code. Answer
 * picks the reply; Download chooses packets, segments or one frame from the family's row, and
 * record layouts come from SimRecordFormat, so the builders here need not know the family.
 * Downloads, streams and manual log packets then pass through Damaged, which applies the faults a
 * test asked for. Answer returns no value for a request that is not about readings, but an empty
 * list for one that is and has nothing to send.
 */
#include "sim/SimReadings.h"

#include <algorithm>
#include <ctime>

#include "core/link/Frame.h"
#include "core/operations/LocalClock.h"
#include "sim/SimFamily.h"

namespace tarvin {
namespace {

constexpr std::size_t MaxFrame = FrameBufferSize;
// Envelope (20 bytes), the unused byte, total, number and record count.
constexpr std::size_t PacketOverhead = 26;
// The record count is a single byte in the packet fields, so no packet can announce more.
constexpr std::size_t MaxRecordsPerPacket = 255;
constexpr std::uint8_t SegmentMarker[4] = {0x24, 0x10, 0xA5, 0xA5};
// Marker, two reserved bytes, start time, interval.
constexpr std::size_t SegmentHeader = 14;

std::vector<std::uint8_t> Frame(const SimSerial& serial, std::uint8_t code, std::span<const std::uint8_t> data) {
  // The buffer starts at envelope plus data and is then cut to the length BuildFrame returns.
  std::vector<std::uint8_t> frame(EmptyFrameLength + data.size());
  frame.resize(BuildFrame(frame, serial, code, data));
  return frame;
}

std::vector<std::uint8_t> Ack(const SimSerial& serial, std::uint8_t code, std::uint8_t status) {
  const std::uint8_t data[1] = {status};
  return Frame(serial, code, data);
}

// Low byte first: 0x01020304 goes out as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void AppendRecord(std::vector<std::uint8_t>& out, const SimRecordFormat& format, const SimReading& reading) {
  const std::size_t at = out.size();
  // The zero fill gives bytes that no field covers a defined value. The record is found by index,
  // since growing the vector can move its storage.
  out.resize(at + format.bytes, 0);
  if (format.bytes >= 4) {
    const std::uint32_t word = EncodePackedLogTime(reading.time);
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(word >> (8 * i));
  }
  // Field positions count from the start of the record, not of the packet.
  for (const SimField& field : format.fields) PutSimField(out.data() + at, field, reading.sensors[field.sensor]);
}

// One frame per piece of a segment that fits a frame.
SimBlocks SegmentFrames(const SimSerial& serial, const SimRecordFormat& format, const std::vector<SimSegment>& segments) {
  SimBlocks frames;
  // Room left after the envelope, the leading zero byte and the segment header. format.bytes
  // divides here, so it must not be 0.
  const std::size_t perFrame = (MaxFrame - EmptyFrameLength - 1 - SegmentHeader) / format.bytes;
  for (const SimSegment& segment : segments) {
    // A long segment is split over several frames, and one without readings adds none.
    for (std::size_t first = 0; first < segment.readings.size(); first += perFrame) {
      const std::size_t count = std::min(perFrame, segment.readings.size() - first);
      std::vector<std::uint8_t> data{0};
      data.insert(data.end(), std::begin(SegmentMarker), std::end(SegmentMarker));
      data.push_back(0);
      data.push_back(0);
      // Each piece carries the time of its own first reading: with 100 readings per frame and a 60
      // s interval, the second piece starts 6000 s after the segment. Going through seconds
      // carries the sum over into hours and days.
      PutU32(data, EncodePackedLogTime(LocalFields(LocalSeconds(segment.start) + static_cast<std::time_t>(first) * segment.intervalSeconds)));
      PutU32(data, segment.intervalSeconds);
      for (std::size_t j = first; j < first + count; ++j) {
        SimReading reading;
        reading.sensors = segment.readings[j];
        const std::size_t at = data.size();
        data.resize(at + format.bytes, 0);
        for (const SimField& field : format.fields) PutSimField(data.data() + at, field, reading.sensors[field.sensor]);
      }
      frames.push_back(Frame(serial, 'X', data));
    }
  }
  return frames;
}

// All records in one frame without packet fields.
SimBlocks SingleFrame(const SimSerial& serial, const SimRecordFormat& format, const std::vector<SimReading>& readings) {
  if (readings.empty()) return {};
  std::vector<std::uint8_t> data{0};
  for (const SimReading& reading : readings) AppendRecord(data, format, reading);
  return {Frame(serial, 'X', data)};
}

// A sample frame of format.bytes bytes: the fields sit at fixed frame
// offsets, so they are laid out over the whole frame and the envelope is
// built around the bytes between the reply code and the check byte.
std::vector<std::uint8_t> SampleFrame(const SimSerial& serial, const SimRecordFormat& format,
                                      const SimSensorValues& values) {
  // format.bytes is the length of the whole frame here, not of a record, and must be at least
  // EmptyFrameLength or the subtraction below wraps. A 37-byte sample with a 20-byte envelope
  // leaves 17 data bytes; whatever a field writes outside them is not passed on.
  std::vector<std::uint8_t> whole(format.bytes, 0);
  for (const SimField& field : format.fields) PutSimField(whole.data(), field, values[field.sensor]);
  const std::span<const std::uint8_t> data(whole.data() + CodeOffset + 1, format.bytes - EmptyFrameLength);
  return Frame(serial, 'h', data);
}

bool SendsSegments(const SimLoggerModel& m) { return SimFamilyOf(m.family).transfer == SimLogTransfer::Segments; }

}  // namespace

bool AnswersLogQuery(const SimLoggerModel& m) {
  const auto answers = SimFamilyOf(m.family).answersLogQuery;
  return answers != nullptr && answers(m.deviceType);
}

SimBlocks SimPackets(const SimSerial& serial, std::uint8_t code, const SimRecordFormat& format,
                     const std::vector<SimReading>& readings, std::size_t recordsPerPacket, bool emptyLastPacket) {
  SimBlocks packets;
  // The smaller of what the count byte can tell and what fits a frame. One record must fit, or the
  // division below would be by zero.
  std::size_t perPacket = std::min(MaxRecordsPerPacket, (MaxFrame - PacketOverhead) / format.bytes);
  // The caller can only lower the limit, not raise it past what a frame holds.
  if (recordsPerPacket != 0) perPacket = std::min(perPacket, recordsPerPacket);
  // Rounded up, and needed before the first packet is built because each one carries it. Ten
  // readings at 4 per packet give (10 + 3) / 4 = 3 packets of 4, 4 and 2 records; an empty last
  // packet makes the total 4.
  const std::size_t total = (readings.size() + perPacket - 1) / perPacket + (emptyLastPacket ? 1 : 0);
  const auto packet = [&](std::size_t number, std::size_t first, std::size_t count) {
    std::vector<std::uint8_t> data{0,
                                   static_cast<std::uint8_t>(total),
                                   static_cast<std::uint8_t>(total >> 8),
                                   static_cast<std::uint8_t>(number),
                                   static_cast<std::uint8_t>(number >> 8),
                                   static_cast<std::uint8_t>(count)};
    for (std::size_t i = first; i < first + count; ++i) AppendRecord(data, format, readings[i]);
    packets.push_back(Frame(serial, code, data));
  };
  for (std::size_t number = 1, first = 0; first < readings.size(); ++number, first += perPacket) {
    packet(number, first, std::min(perPacket, readings.size() - first));
  }
  // Its number equals the total, and a count of 0 means no reading is touched.
  if (emptyLastPacket) packet(total, 0, 0);
  return packets;
}

// Only the store the family sends from counts: logs set for a segment family do not make it hold
// any.
bool SimReadings::HoldsLogs(const SimLoggerModel& model) const {
  return SendsSegments(model) ? !segments.empty() : !logs.empty();
}

SimBlocks SimReadings::Download(const SimLoggerModel& model, const SimSerial& serial) const {
  const SimFamily& firmware = SimFamilyOf(model.family);
  const SimRecordFormat format = LogRecordFormat(model);
  if (!HoldsLogs(model)) {
    if (firmware.acknowledgesEmptyDownload) return {Ack(serial, 'X', 0)};
    return {};
  }
  switch (firmware.transfer) {
    case SimLogTransfer::Segments: return SegmentFrames(serial, format, segments);
    case SimLogTransfer::OneFrame: return SingleFrame(serial, format, logs);
    case SimLogTransfer::Packets: break;
  }
  return SimPackets(serial, 'X', format, logs, recordsPerPacket, emptyLastPacket);
}

SimBlocks SimReadings::Damaged(SimBlocks packets) {
  // The first value byte of the first record, past the packet fields and its time.
  constexpr std::size_t ValueByte = PacketOverhead - 5 + 4;
  // Packets count from 1. The size test leaves out frames that have no record bytes after the
  // packet fields.
  if (damagedPacket >= 1 && damagedPacket <= packets.size() && packets[damagedPacket - 1].size() > PacketOverhead) {
    packets[damagedPacket - 1][ValueByte] ^= 0x40;
  }
  // Cleared even when no packet had that number, so the request is used up by the next reply that
  // passes here.
  damagedPacket = 0;
  if (wrongLongCheckBytes) {
    for (std::vector<std::uint8_t>& frame : packets) {
      // The check byte sits five bytes before the end; inverting all its bits makes it differ from
      // the right one. Unlike the single flip above, this stays on for later replies.
      if (frame.size() > UncheckedFrameLength) frame[frame.size() - 5] ^= 0xFF;
    }
  }
  return packets;
}

std::optional<SimBlocks> SimReadings::Answer(const SimLoggerModel& model, const SimSerial& serial, std::uint8_t code,
                                             std::span<const std::uint8_t> data) {
  switch (code) {
    case 'W':
      // With a parameter this is a mode request, not a download.
      if (!data.empty() || AnswersLogQuery(model)) return std::nullopt;
      return Damaged(Download(model, serial));
    case 'Y':
      // Elsewhere 'Y' deletes, which the logger acknowledges on its own.
      if (!AnswersLogQuery(model)) return std::nullopt;
      return SimBlocks{Ack(serial, 'Z', HoldsLogs(model) ? 1 : 0)};
    case ']':
      // The stream starts only on the single parameter byte 0x01. It leaves out emptyLastPacket,
      // so it ends with its last records.
      if (data.size() == 1 && data[0] == 0x01 && AnswersLogQuery(model))
        return Damaged(SimPackets(serial, '^', LogRecordFormat(model), logs, recordsPerPacket));
      return std::nullopt;
    case '[': {
      const auto manualRecord = SimFamilyOf(model.family).manualRecord;
      if (!data.empty() || manualRecord == nullptr) return std::nullopt;  // with data: the time set
      if (manualLogs.empty()) {
        // The packet fields with total, number and count all 0, and no records behind them.
        const std::uint8_t empty[6] = {0, 0, 0, 0, 0, 0};
        return SimBlocks{Frame(serial, '\\', empty)};
      }
      // recordsPerPacket is not passed, so manual logs fill each frame.
      return Damaged(SimPackets(serial, '\\', manualRecord(model), manualLogs));
    }
    case 'g': {
      const SimRecordFormat format = SampleFormat(model);
      // A format shorter than an empty frame cannot be laid out by SampleFrame, so nothing is
      // sent.
      if (format.bytes < EmptyFrameLength) return SimBlocks{};
      return SimBlocks{SampleFrame(serial, format, current)};
    }
    default:
      return std::nullopt;
  }
}

std::vector<std::uint8_t> SimReadings::PushedSample(const SimSerial& serial) const {
  return SampleFrame(serial, PushedSampleFormat(), current);
}

}  // namespace tarvin
