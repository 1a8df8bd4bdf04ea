/*
 * Reads and writes little-endian fields by position in a block, and turns real values into the
 * whole numbers such fields hold. Every access comes down to the one-byte U8, which checks the
 * bounds: outside the block a read gives 0 and a write is dropped.
 */
#include "core/config/BlockBytes.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace tarvin {

std::uint8_t BlockReader::U8(std::size_t pos) const { return pos < block_.size() ? block_[pos] : 0; }

std::uint16_t BlockReader::U16(std::size_t pos) const {
  // The bytes 0x34 0x12 give 0x1234. A field cut off by the block's end keeps its low byte and
  // reads the high one as 0.
  return static_cast<std::uint16_t>(U8(pos) | (U8(pos + 1) << 8));
}

std::int16_t BlockReader::S16(std::size_t pos) const { return static_cast<std::int16_t>(U16(pos)); }

std::uint32_t BlockReader::U32(std::size_t pos) const {
  // Widened before shifting, since a top byte of 0x80 or more would not fit a signed int.
  return static_cast<std::uint32_t>(U8(pos)) | (static_cast<std::uint32_t>(U8(pos + 1)) << 8) |
         (static_cast<std::uint32_t>(U8(pos + 2)) << 16) | (static_cast<std::uint32_t>(U8(pos + 3)) << 24);
}

std::int32_t BlockReader::S32(std::size_t pos) const { return static_cast<std::int32_t>(U32(pos)); }

// Fills all n characters, with zeros past the block's end, and adds no terminator.
void BlockReader::Text(std::size_t pos, std::size_t n, char* dest) const {
  for (std::size_t i = 0; i < n; ++i) dest[i] = static_cast<char>(U8(pos + i));
}

void BlockWriter::U8(std::size_t pos, std::uint32_t value) {
  if (pos < frame_.size()) frame_[pos] = static_cast<std::uint8_t>(value & 0xFF);
}

void BlockWriter::U16(std::size_t pos, std::uint32_t value) {
  U8(pos, value);
  U8(pos + 1, value >> 8);
}

void BlockWriter::U32(std::size_t pos, std::uint32_t value) {
  U16(pos, value);
  U16(pos + 2, value >> 16);
}

void BlockWriter::S32(std::size_t pos, std::int32_t value) { U32(pos, static_cast<std::uint32_t>(value)); }

void BlockWriter::Bytes(std::size_t pos, const char* data, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) U8(pos + i, static_cast<std::uint8_t>(data[i]));
}

void BlockWriter::Bytes(std::size_t pos, std::span<const std::uint8_t> data) {
  for (std::size_t i = 0; i < data.size(); ++i) U8(pos + i, data[i]);
}

std::int32_t ScaledWhole(double value, double scale) {
  double product = value * scale;
  // Offsets are held as single-precision reals (0.7 is 0.69999999); taking the
  // product at that precision sends 7 for 0.7 rather than 6.
  if (std::fabs(product) < 1e9) product = static_cast<float>(product);
  // Cuts toward zero, so -7.5 becomes -7.
  double scaled = std::trunc(product);
  if (std::isnan(scaled)) scaled = 0;
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  // Limited while still a double, because converting an out-of-range double to an integer is
  // undefined.
  if (scaled < lowest) scaled = lowest;
  if (scaled > highest) scaled = highest;
  return static_cast<std::int32_t>(scaled);
}

std::uint16_t ScaledOffset(double value, double scale) {
  // Negative offsets go out as two's complement: -0.5 at scale 10 is -5, sent as 0xFFFB. Results
  // beyond 16 bits wrap.
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(ScaledWhole(value, scale)) & 0xFFFF);
}

}  // namespace tarvin
