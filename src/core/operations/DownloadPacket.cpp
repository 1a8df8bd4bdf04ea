/*
 * Turns download packets into readings in three ways: one packet as it arrives, a whole buffer of
 * packets back to back, and one packet that was sent again. Each way reads the packet's header
 * fields at fixed offsets, tallies its number and total, and leaves the records to DecodeRecords,
 * whose outcome is merged into its own. LoggerState carries the progress between calls:
 * PacketNumber and PacketTotal for single packets, and ReadingCount for all three.
 */
#include "core/operations/DownloadPacket.h"

#include <algorithm>

#include "core/base/LittleEndian.h"
#include "core/link/Frame.h"
#include "core/operations/PacketCheck.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

bool StartsPacket(const std::uint8_t* buffer, std::size_t at, std::size_t end) {
  return end >= at + FrameHeader.size() && std::equal(FrameHeader.begin(), FrameHeader.end(), buffer + at);
}

// Where the next packet starts at or after `from`; `end` when none does.
std::size_t NextPacketStart(const std::uint8_t* buffer, std::size_t from, std::size_t end) {
  const std::uint8_t* found = std::search(buffer + from, buffer + end, FrameHeader.begin(), FrameHeader.end());
  return static_cast<std::size_t>(found - buffer);
}

// Reads bytes 16 to 19 of the packet, so the caller must know that the data reaches that far.
void Tally(DecodeOutcome& outcome, const std::uint8_t* packet, std::size_t count) {
  outcome.packets.Add(ReadU16(packet + PacketNumberOffset), ReadU16(packet + PacketTotalOffset),
                      static_cast<std::uint32_t>(count));
}

std::size_t BufferedBytes(const LoggerState& state) {
  // Clamped while still signed: a negative count cast to size_t would become a huge length.
  return static_cast<std::size_t>(std::clamp<std::int32_t>(state.DownloadByteCount, 0, DownloadBufferSize));
}

}  // namespace

DecodeOutcome DecodePacketRecords(LoggerState& state, std::span<const std::uint8_t> bytes,
                                  const LogRecordLayout& layout) {
  DecodeOutcome outcome;
  const std::size_t length = bytes.size();
  if (length < PacketRecordsOffset) {
    outcome.truncated = true;
    return outcome;
  }
  const std::uint8_t* packet = bytes.data();
  state.PacketTotal = ReadU16(packet + PacketTotalOffset);
  const std::int32_t number = ReadU16(packet + PacketNumberOffset);
  const std::size_t count = packet[PacketRecordCountOffset];
  // With PacketNumber at 3, a second packet 3 or a late packet 2 stops here, before the tally and
  // before its readings could be added twice.
  if (number <= state.PacketNumber) return outcome;
  outcome.packets.Add(static_cast<std::uint32_t>(number), state.PacketTotal, static_cast<std::uint32_t>(count));
  // A packet without records still arrived: a last one ends the download.
  state.PacketNumber = number;
  if (count == 0) return outcome;
  // A packet of 90 bytes leaves 90 - 21 - 5 = 64 for records. Below 26 bytes the unsigned
  // subtraction would wrap, so the result is 0 instead.
  const std::size_t recordBytes = length >= PacketRecordsOffset + PacketTrailerBytes
                                      ? length - PacketRecordsOffset - PacketTrailerBytes
                                      : 0;
  outcome.Merge(DecodeRecords(state, packet + PacketRecordsOffset, recordBytes, count, layout));
  return outcome;
}

DecodeOutcome DecodePacketStream(LoggerState& state, const LogRecordLayout& layout) {
  DecodeOutcome outcome;
  const std::size_t end = BufferedBytes(state);
  const std::uint8_t* buffer = state.DownloadBuffer.data();
  std::size_t p = 0;
  // Position in the buffer, counted from 1, with empty packets included; failedPackets names a
  // stream's packets by it and not by their own numbers.
  std::uint32_t place = 0;
  // Every pass either breaks or moves p forward by at least one byte, so the loop ends even on
  // data that makes no sense.
  while (p < end) {
    if (end - p < PacketRecordsOffset) {
      outcome.truncated = true;
      break;
    }
    ++place;
    const std::size_t count = buffer[p + PacketRecordCountOffset];
    if (count == 0) {
      Tally(outcome, buffer + p, count);
      // A well-formed empty packet is passed over; any other end of it is
      // unknown, so decoding stops there.
      const std::size_t next = p + PacketRecordsOffset + PacketTrailerBytes;
      // An empty packet at 100 would end at 126: it is passed over if the data ends there or a
      // packet header stands there.
      if (next == end || StartsPacket(buffer, next, end)) {
        p = next;
        continue;
      }
      outcome.emptyPacket = true;
      outcome.unreadBytes = static_cast<std::int32_t>(end - p);
      break;
    }
    const std::size_t length = PacketLength(count, layout);
    const bool whole = length <= end - p;
    // Only a whole packet can have its check byte tested. One cut short by the end of the data
    // counts as sound if it starts with the header, so that its whole records are still decoded.
    const PacketFault fault = whole                            ? CheckPacket(buffer + p, length, layout)
                              : StartsPacket(buffer, p, end) ? PacketFault::None
                                                             : PacketFault::Shape;
    // Bytes that are not one whole packet, with no packet start after them,
    // tell nothing of where they end: decoding goes on at the next start.
    if (fault == PacketFault::Shape && (!whole || (p + length < end && !StartsPacket(buffer, p + length, end)))) {
      // The search begins one byte further on, or it could find the header at p again and never
      // advance.
      const std::size_t next = NextPacketStart(buffer, p + 1, end);
      outcome.skippedBytes += static_cast<std::int32_t>(next - p);
      p = next;
      continue;
    }
    Tally(outcome, buffer + p, count);
    // A misshapen packet also gets here when the data ends, or another packet starts, exactly
    // where its record count says: its length is then believed and its readings are kept.
    if (fault != PacketFault::None) outcome.failedPackets.push_back(place);
    // A packet cut short by the end of the data keeps its whole records.
    const std::size_t recordsAt = p + PacketRecordsOffset;
    outcome.Merge(DecodeRecords(state, buffer + recordsAt, end - recordsAt, count, layout));
    if (outcome.truncated || outcome.tableFull) break;
    p += length;
  }
  return outcome;
}

DecodeOutcome DecodeResentPacket(LoggerState& state, std::span<const std::uint8_t> packet,
                                 const LogRecordLayout& layout, std::int32_t at) {
  DecodeOutcome outcome;
  const std::uint8_t* frame = packet.data();
  const std::size_t count = frame[PacketRecordCountOffset];
  Tally(outcome, frame, count);
  state.PacketTotal = ReadU16(frame + PacketTotalOffset);
  // A resent packet 2 must not pull PacketNumber back from 5, so the higher number stays.
  state.PacketNumber = std::max<std::int32_t>(state.PacketNumber, ReadU16(frame + PacketNumberOffset));
  // New readings are appended first and moved afterwards. With 100 readings held and `at` 40, they
  // are decoded from index 100 on and then moved to 40, ahead of the old 40 to 99. The clamp keeps
  // the target within the readings held before.
  const std::int32_t first = std::max(state.ReadingCount, 0);
  outcome.Merge(DecodeRecords(state, frame + PacketRecordsOffset,
                              packet.size() - PacketRecordsOffset - PacketTrailerBytes, count, layout));
  MoveLastReadings(state, first, std::clamp(at, 0, first));
  return outcome;
}

}  // namespace tarvin
