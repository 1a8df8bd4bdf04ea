/*
 * Computes the checksum bit by bit without a lookup table; an empty span returns the starting
 * value 0xFFFF.
 */
#include "core/link/Crc16Modbus.h"

namespace tarvin {

std::uint16_t Crc16Modbus(std::span<const std::uint8_t> bytes) {
  std::uint16_t crc = 0xFFFF;
  for (std::uint8_t byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

}  // namespace tarvin
