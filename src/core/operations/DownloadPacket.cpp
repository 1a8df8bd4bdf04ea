#include "core/operations/DownloadPacket.h"

#include <algorithm>

#include "core/base/LittleEndian.h"
#include "core/link/Frame.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

bool StartsPacket(const std::uint8_t* buffer, std::size_t at, std::size_t end) {
  return end >= at + FrameHeader.size() && std::equal(FrameHeader.begin(), FrameHeader.end(), buffer + at);
}

std::size_t BufferedBytes(const LoggerState& state) {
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
  if (number <= state.PacketNumber) return outcome;
  outcome.packets.Add(static_cast<std::uint32_t>(number), state.PacketTotal, static_cast<std::uint32_t>(count));
  // A packet without records still arrived: a last one ends the download.
  state.PacketNumber = number;
  if (count == 0) return outcome;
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
  while (p < end) {
    if (end - p < PacketRecordsOffset) {
      outcome.truncated = true;
      break;
    }
    const std::size_t count = buffer[p + PacketRecordCountOffset];
    outcome.packets.Add(ReadU16(buffer + p + PacketNumberOffset), ReadU16(buffer + p + PacketTotalOffset),
                        static_cast<std::uint32_t>(count));
    if (count == 0) {
      // A well-formed empty packet is passed over; any other end of it is
      // unknown, so decoding stops there.
      const std::size_t next = p + PacketRecordsOffset + PacketTrailerBytes;
      if (next == end || StartsPacket(buffer, next, end)) {
        p = next;
        continue;
      }
      outcome.emptyPacket = true;
      outcome.unreadBytes = static_cast<std::int32_t>(end - p);
      break;
    }
    const std::size_t recordsAt = p + PacketRecordsOffset;
    outcome.Merge(DecodeRecords(state, buffer + recordsAt, end - recordsAt, count, layout));
    if (outcome.truncated || outcome.tableFull) break;
    p = recordsAt + count * layout.recordBytes + PacketTrailerBytes;
  }
  return outcome;
}

}  // namespace tarvin
