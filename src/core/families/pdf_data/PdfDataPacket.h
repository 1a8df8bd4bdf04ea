#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvin {

// One stored reading: the packed time word and the two channels in tenths.
struct PdfDataRecord {
  std::uint32_t time = 0;
  std::int16_t first = 0;
  std::int16_t second = 0;
};

inline constexpr std::size_t PdfDataRecordsPerPacket = 6;

// A download packet (the answer to 0x14).
struct PdfDataPacket {
  std::uint16_t number = 0;
  std::uint16_t total = 0;
  std::uint8_t count = 0;
  std::array<PdfDataRecord, PdfDataRecordsPerPacket> records{};
};

enum class PacketCheck {
  Good,
  BadHead,    // not 59 bytes starting 5A A5
  BadCrc,
  NotValid,   // the logger marked the packet invalid
  Malformed,  // counts and numbers no packet of `asked` can have
};

// The largest packet total a download can take: what fills the readings table.
std::uint16_t MaxPdfDataPackets();

// Checks the answer to the request for packet `asked` and decodes it into
// `packet` when Good. A good packet is the one asked for, of a total from 1
// to MaxPdfDataPackets(), with at most six records.
PacketCheck DecodePdfDataPacket(std::span<const std::uint8_t> bytes, std::uint16_t asked, PdfDataPacket& packet);

}  // namespace tarvin
