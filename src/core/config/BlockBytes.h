#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarvin {

// Reads the fields of a configuration reply by frame position. Multi-byte
// numbers are little-endian. A position outside the block reads as zero, so
// a decoder can never read past what arrived.
class BlockReader {
 public:
  explicit BlockReader(std::span<const std::uint8_t> block) : block_(block) {}
  std::size_t Size() const { return block_.size(); }
  std::uint8_t U8(std::size_t pos) const;
  std::int16_t S16(std::size_t pos) const;
  std::uint16_t U16(std::size_t pos) const;
  std::uint32_t U32(std::size_t pos) const;
  std::int32_t S32(std::size_t pos) const;
  // Copies n bytes as they are into dest (dest must hold n).
  void Text(std::size_t pos, std::size_t n, char* dest) const;

 private:
  std::span<const std::uint8_t> block_;
};

// Writes the fields of a configuration request by frame position into a
// request already sized to its final length. Writes outside it are dropped.
class BlockWriter {
 public:
  explicit BlockWriter(std::vector<std::uint8_t>& frame) : frame_(frame) {}
  void U8(std::size_t pos, std::uint32_t value);  // the low byte
  void U16(std::size_t pos, std::uint32_t value);  // the low 16 bits
  void U32(std::size_t pos, std::uint32_t value);
  void S32(std::size_t pos, std::int32_t value);
  void Bytes(std::size_t pos, const char* data, std::size_t n);
  void Bytes(std::size_t pos, std::span<const std::uint8_t> data);

 private:
  std::vector<std::uint8_t>& frame_;
};

// A real sent as a scaled whole number: multiplied by `scale` and truncated
// toward zero. Values beyond any 32-bit whole number are held at its ends,
// so nothing is undefined.
std::int32_t ScaledWhole(double value, double scale);
// An offset: the low 16 bits of ScaledWhole.
std::uint16_t ScaledOffset(double value, double scale);

// s16 / 10 of the blocks.
inline float TenthsToOffset(std::int16_t raw) { return static_cast<float>(raw) / 10.0f; }

}  // namespace tarvin
