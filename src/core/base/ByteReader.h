#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "core/base/LittleEndian.h"

namespace tarvin {

// Reads little-endian fields from bytes that came from outside (a logger's
// reply, a file), never past their end. Two ways to walk them:
//  - by position (frames, whose fields sit at fixed offsets): a byte outside
//    the bytes reads as zero, so a short block decodes to zeros, not garbage;
//  - in sequence from a cursor (files): once a read runs past the end the
//    reader stays failed and reads return zero, so a parser checks ok() once
//    after a group of fields.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  explicit ByteReader(std::string_view bytes)
      : bytes_(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()) {}

  std::size_t Size() const { return bytes_.size(); }

  // By position.
  template <typename T>
  T At(std::size_t pos) const {
    std::uint8_t raw[sizeof(T)] = {};
    if (pos < bytes_.size()) std::copy_n(bytes_.begin() + pos, std::min(sizeof(T), bytes_.size() - pos), raw);
    return LoadLittleEndian<T>(raw);
  }
  std::uint8_t U8(std::size_t pos) const { return At<std::uint8_t>(pos); }
  std::uint16_t U16(std::size_t pos) const { return At<std::uint16_t>(pos); }
  std::int16_t S16(std::size_t pos) const { return At<std::int16_t>(pos); }
  std::uint32_t U32(std::size_t pos) const { return At<std::uint32_t>(pos); }
  std::int32_t S32(std::size_t pos) const { return At<std::int32_t>(pos); }
  // Copies n bytes as they are into dest (dest must hold n).
  void Text(std::size_t pos, std::size_t n, char* dest) const {
    for (std::size_t i = 0; i < n; ++i) dest[i] = static_cast<char>(U8(pos + i));
  }

  // In sequence.
  bool ok() const { return ok_; }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }
  // The next `size` bytes, or an empty view (and failure) when fewer remain.
  std::string_view Take(std::size_t size) {
    if (!ok_ || size > remaining()) {
      ok_ = false;
      return {};
    }
    const std::string_view taken(reinterpret_cast<const char*>(bytes_.data()) + position_, size);
    position_ += size;
    return taken;
  }
  template <typename T>
  T Read() {
    const std::string_view raw = Take(sizeof(T));
    return raw.empty() ? T{} : LoadLittleEndian<T>(raw.data());
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

}  // namespace tarvin
