/*
 * Builds and checks the byte frames exchanged with the logger, and the SCSI command blocks that
 * carry them. Requests are assembled first and sealed last, since the CRC covers all bytes before
 * it; checking splits a frame at the same point.
 */
#include "core/families/pdf_data/PdfDataFrame.h"

#include "core/link/Crc16Modbus.h"

namespace tarvin {
namespace {

template <std::size_t N>
std::array<std::uint8_t, N> VendorCommand(std::uint8_t opcode, std::size_t length) {
  // Bytes not set here stay zero. The length is split high byte first, so 300 fills bytes 6 to 8
  // with 00 01 2C.
  std::array<std::uint8_t, N> command{};
  command[0] = opcode;
  command[6] = static_cast<std::uint8_t>(length >> 16);
  command[7] = static_cast<std::uint8_t>(length >> 8);
  command[8] = static_cast<std::uint8_t>(length);
  return command;
}

}  // namespace

std::array<std::uint8_t, 16> PdfDataReadCommand(std::size_t length) { return VendorCommand<16>(0xFE, length); }
std::array<std::uint8_t, 12> PdfDataWriteCommand(std::size_t length) { return VendorCommand<12>(0xEF, length); }

void SealPdfDataFrame(std::vector<std::uint8_t>& frame) {
  // Computed before either CRC byte is appended; sealing a frame twice would add a second CRC over
  // the first.
  const std::uint16_t crc = Crc16Modbus(frame);
  frame.push_back(static_cast<std::uint8_t>(crc));
  frame.push_back(static_cast<std::uint8_t>(crc >> 8));
}

std::vector<std::uint8_t> PdfDataRequest(std::uint8_t code, std::span<const std::uint8_t> data) {
  std::vector<std::uint8_t> frame{PdfDataHead0, PdfDataHead1, code};
  frame.insert(frame.end(), data.begin(), data.end());
  SealPdfDataFrame(frame);
  return frame;
}

bool HasPdfDataHead(std::span<const std::uint8_t> frame) {
  return frame.size() >= 2 + PdfDataCrcLength && frame[0] == PdfDataHead0 && frame[1] == PdfDataHead1;
}

bool PdfDataCrcMatches(std::span<const std::uint8_t> frame) {
  // Without this check the subtraction below would wrap around for a frame under two bytes.
  if (frame.size() < PdfDataCrcLength) return false;
  const std::size_t body = frame.size() - PdfDataCrcLength;
  const std::uint16_t sent = static_cast<std::uint16_t>(frame[body] | (frame[body + 1] << 8));
  return Crc16Modbus(frame.first(body)) == sent;
}

}  // namespace tarvin
