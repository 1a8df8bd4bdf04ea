/*
 * Checks the outer shape of a packet before its check byte, so a check byte fault means that the
 * framing and the record count already agreed.
 */
#include "core/operations/PacketCheck.h"

#include <algorithm>

#include "core/link/Frame.h"
#include "core/operations/DownloadPacket.h"

namespace tarvin {
namespace {

constexpr std::size_t PacketOverhead = PacketRecordsOffset + PacketTrailerBytes;

bool RecordsFill(std::size_t length, std::size_t count, const LogRecordLayout& layout) {
  if (length < PacketOverhead) return false;
  const std::size_t recordBytes = length - PacketOverhead;
  // With a decoder the records must have exactly the layout's size. An empty packet is settled
  // here too, which keeps the remainder below from dividing by zero.
  if (layout.decode != nullptr || count == 0) return recordBytes == count * layout.recordBytes;
  // With 4-byte records and a count of 3, 12 or 15 bytes fit, but 13 do not.
  return recordBytes >= count * layout.recordBytes && recordBytes % count == 0;
}

}  // namespace

std::size_t PacketLength(std::size_t count, const LogRecordLayout& layout) {
  return PacketOverhead + count * layout.recordBytes;
}

PacketFault CheckPacket(const std::uint8_t* packet, std::size_t length, const LogRecordLayout& layout) {
  if (length < PacketOverhead || !std::equal(FrameHeader.begin(), FrameHeader.end(), packet) ||
      !std::equal(FrameTrailer.begin(), FrameTrailer.end(), packet + length - FrameTrailer.size()) ||
      !RecordsFill(length, packet[PacketRecordCountOffset], layout)) {
    return PacketFault::Shape;
  }
  return FrameChecksum(packet, length) == packet[length - PacketTrailerBytes] ? PacketFault::None
                                                                                : PacketFault::CheckByte;
}

}  // namespace tarvin
