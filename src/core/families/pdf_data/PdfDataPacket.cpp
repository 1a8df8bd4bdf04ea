/*
 * Checks a download packet and unpacks its records. The tests run from frame to content, and the
 * output packet is written only after all have passed, so a rejected answer leaves it unchanged.
 */
#include "core/families/pdf_data/PdfDataPacket.h"

#include "core/base/ByteReader.h"
#include "core/families/pdf_data/PdfDataFrame.h"
#include "core/state/Limits.h"

namespace tarvin {
namespace {

constexpr std::uint8_t ValidStatus = 1;
constexpr std::size_t FirstRecordAt = 9;
constexpr std::size_t RecordLength = 8;

}  // namespace

std::uint16_t MaxPdfDataPackets() {
  // Rounds up so that a partly filled last packet counts: 13 readings would need (13 + 5) / 6 = 3
  // packets.
  return static_cast<std::uint16_t>((MaxReadings + PdfDataRecordsPerPacket - 1) / PdfDataRecordsPerPacket);
}

PacketCheck DecodePdfDataPacket(std::span<const std::uint8_t> bytes, std::uint16_t asked, PdfDataPacket& packet) {
  if (bytes.size() != PdfDataPacketLength || !HasPdfDataHead(bytes)) return PacketCheck::BadHead;
  if (!PdfDataCrcMatches(bytes)) return PacketCheck::BadCrc;
  const ByteReader in(bytes);
  if (in.U8(3) != ValidStatus) return PacketCheck::NotValid;
  const std::uint16_t number = in.U16(4);
  const std::uint16_t total = in.U16(6);
  const std::uint8_t count = in.U8(8);
  if (number != asked || total == 0 || total > MaxPdfDataPackets() || number > total ||
      count > PdfDataRecordsPerPacket) {
    return PacketCheck::Malformed;
  }
  packet.number = number;
  packet.total = total;
  packet.count = count;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t at = FirstRecordAt + k * RecordLength;
    packet.records[k] = {in.U32(at), in.S16(at + 4), in.S16(at + 6)};
  }
  return PacketCheck::Good;
}

}  // namespace tarvin
