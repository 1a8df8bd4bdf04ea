#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/link/ScsiInquiry.h"

namespace tarvin {

// The mass-storage logger as its INQUIRY names it.
inline constexpr InquiryIdentity PdfDataIdentity{"Holtek", "DataLogger"};

// Its frames, requests and replies alike: 5A A5, the command code (in a
// request), data, and the CRC-16/MODBUS of everything before it, low byte first.
inline constexpr std::uint8_t PdfDataHead0 = 0x5A;
inline constexpr std::uint8_t PdfDataHead1 = 0xA5;
inline constexpr std::size_t PdfDataCrcLength = 2;

inline constexpr std::uint8_t PdfDataReadConfigCode = 0x09;
inline constexpr std::uint8_t PdfDataWriteConfigCode = 0x12;
inline constexpr std::uint8_t PdfDataPacketCode = 0x14;

inline constexpr std::size_t PdfDataConfigLength = 58;
inline constexpr std::size_t PdfDataPacketLength = 59;

// The vendor command blocks that carry a frame: 0xFE reads from the logger
// (16 bytes), 0xEF writes to it (12 bytes); bytes 6-8 hold the data length,
// big-endian.
std::array<std::uint8_t, 16> PdfDataReadCommand(std::size_t length);
std::array<std::uint8_t, 12> PdfDataWriteCommand(std::size_t length);

// 5A A5, code, data, CRC.
std::vector<std::uint8_t> PdfDataRequest(std::uint8_t code, std::span<const std::uint8_t> data = {});
// Appends the CRC of everything in `frame`.
void SealPdfDataFrame(std::vector<std::uint8_t>& frame);

// Whether the frame starts with 5A A5 and is long enough to carry a CRC.
bool HasPdfDataHead(std::span<const std::uint8_t> frame);
// Whether the last two bytes are the CRC of the ones before them.
bool PdfDataCrcMatches(std::span<const std::uint8_t> frame);

}  // namespace tarvin
