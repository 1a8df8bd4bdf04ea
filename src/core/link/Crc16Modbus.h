#pragma once
#include <cstdint>
#include <span>

namespace tarvin {

// CRC-16/MODBUS: initial value 0xFFFF, reflected polynomial 0xA001, no final
// XOR. Frames carry it low byte first.
std::uint16_t Crc16Modbus(std::span<const std::uint8_t> bytes);

}  // namespace tarvin
