#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace tarvin {

// Little-endian numbers in memory: what every multi-byte field of a frame, a
// logger record or a record file is. These two do no bounds checks; callers
// have made sure sizeof(T) bytes lie at `p` (ByteReader and ByteWriter do it
// for fields by position or in sequence).
template <typename T>
T LoadLittleEndian(const void* p) {
  static_assert(std::is_arithmetic_v<T>);
  std::uint8_t raw[sizeof(T)];
  std::memcpy(raw, p, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
  }
  T value;
  std::memcpy(&value, raw, sizeof(T));
  return value;
}

template <typename T>
void StoreLittleEndian(T value, void* p) {
  static_assert(std::is_arithmetic_v<T>);
  std::uint8_t raw[sizeof(T)];
  std::memcpy(raw, &value, sizeof(T));
  if constexpr (std::endian::native == std::endian::big) {
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(raw[i], raw[sizeof(T) - 1 - i]);
  }
  std::memcpy(p, raw, sizeof(T));
}

// The short names the record decoders read their fields with.
inline std::uint16_t ReadU16(const std::uint8_t* p) { return LoadLittleEndian<std::uint16_t>(p); }
inline std::int16_t ReadS16(const std::uint8_t* p) { return LoadLittleEndian<std::int16_t>(p); }
inline std::uint32_t ReadU32(const std::uint8_t* p) { return LoadLittleEndian<std::uint32_t>(p); }
inline std::int32_t ReadS32(const std::uint8_t* p) { return LoadLittleEndian<std::int32_t>(p); }
inline float ReadF32(const std::uint8_t* p) { return LoadLittleEndian<float>(p); }

}  // namespace tarvin
