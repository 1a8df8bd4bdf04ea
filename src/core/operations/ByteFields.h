#pragma once
#include <cstdint>
#include <cstring>

namespace tarvin {

// Little-endian fields of logger records. Callers have checked that the
// bytes lie inside the data they were given.
inline std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::int16_t ReadS16(const std::uint8_t* p) { return static_cast<std::int16_t>(ReadU16(p)); }

inline std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

inline std::int32_t ReadS32(const std::uint8_t* p) { return static_cast<std::int32_t>(ReadU32(p)); }

inline float ReadF32(const std::uint8_t* p) {
  const std::uint32_t bits = ReadU32(p);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// The common scalings: an integer divided by 10, 100, ... and kept as a float.
inline float Tenths(std::int32_t raw) { return static_cast<float>(raw) / 10.0f; }
inline float Scaled(std::int32_t raw, float divisor) { return static_cast<float>(raw) / divisor; }

}  // namespace tarvin
