#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/LittleEndian.h"

namespace tarvin {

// Writes little-endian fields into a byte buffer (std::string or
// std::vector<std::uint8_t>), the counterpart of ByteReader:
//  - by position into a buffer already sized to its final length (requests):
//    bytes that would land outside it are dropped;
//  - appended at the end (files).
template <typename Buffer>
class ByteWriter {
 public:
  explicit ByteWriter(Buffer& bytes) : bytes_(bytes) {}

  // By position.
  template <typename T>
  void Put(std::size_t pos, T value) {
    std::uint8_t raw[sizeof(T)];
    StoreLittleEndian(value, raw);
    PutBytes(pos, raw, sizeof(T));
  }
  void U8(std::size_t pos, std::uint32_t value) { Put(pos, static_cast<std::uint8_t>(value)); }  // the low byte
  void U16(std::size_t pos, std::uint32_t value) { Put(pos, static_cast<std::uint16_t>(value)); }  // the low 16 bits
  void U32(std::size_t pos, std::uint32_t value) { Put(pos, value); }
  void S32(std::size_t pos, std::int32_t value) { Put(pos, value); }
  void Bytes(std::size_t pos, const char* data, std::size_t n) { PutBytes(pos, data, n); }
  void Bytes(std::size_t pos, std::span<const std::uint8_t> data) { PutBytes(pos, data.data(), data.size()); }

  // Appended.
  template <typename T>
  void Write(T value) {
    std::uint8_t raw[sizeof(T)];
    StoreLittleEndian(value, raw);
    bytes_.insert(bytes_.end(), raw, raw + sizeof(T));
  }
  void WriteBytes(std::string_view data) { bytes_.insert(bytes_.end(), data.begin(), data.end()); }
  // Writes exactly `size` bytes: `data` cut to size, padded with zero bytes.
  void WriteFixed(std::string_view data, std::size_t size) {
    WriteBytes(data.substr(0, size));
    bytes_.resize(bytes_.size() + (size - std::min(data.size(), size)));
  }

 private:
  template <typename Byte>
  void PutBytes(std::size_t pos, const Byte* data, std::size_t n) {
    for (std::size_t i = 0; i < n && pos + i < bytes_.size(); ++i) {
      bytes_[pos + i] = static_cast<typename Buffer::value_type>(data[i]);
    }
  }

  Buffer& bytes_;
};

}  // namespace tarvin
