#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace tarvin {

// Reads little-endian fields from a byte buffer. Every read is bounds-checked:
// once a read runs past the end the reader stays failed and reads return zeros,
// so a parser can check ok() once after a group of fields.
class LittleEndianReader {
 public:
  explicit LittleEndianReader(std::string_view bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  std::size_t position() const { return position_; }
  std::size_t remaining() const { return bytes_.size() - position_; }

  // The next `size` bytes, or an empty view (and failure) when fewer remain.
  std::string_view Take(std::size_t size) {
    if (!ok_ || size > remaining()) {
      ok_ = false;
      return {};
    }
    std::string_view taken = bytes_.substr(position_, size);
    position_ += size;
    return taken;
  }

  template <typename T>
  T Read() {
    static_assert(std::is_arithmetic_v<T>);
    const std::string_view raw = Take(sizeof(T));
    if (raw.empty()) return T{};
    return Decode<T>(raw.data());
  }

  // Decodes a little-endian value from sizeof(T) bytes at `p`.
  template <typename T>
  static T Decode(const char* p) {
    using Bits = std::conditional_t<sizeof(T) == 1, std::uint8_t,
                                    std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                                       std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
    Bits bits;
    std::memcpy(&bits, p, sizeof(T));
    if constexpr (std::endian::native == std::endian::big && sizeof(T) > 1) bits = ByteSwap(bits);
    return std::bit_cast<T>(bits);
  }

 private:
  template <typename U>
  static U ByteSwap(U value) {
    U swapped = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i) swapped = static_cast<U>((swapped << 8) | ((value >> (8 * i)) & 0xFF));
    return swapped;
  }

  std::string_view bytes_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

// Appends little-endian fields to a byte string.
class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::string& out) : out_(out) {}

  template <typename T>
  void Write(T value) {
    char raw[sizeof(T)];
    Encode(value, raw);
    out_.append(raw, sizeof(T));
  }

  // Stores a value little-endian into sizeof(T) bytes at `p`.
  template <typename T>
  static void Encode(T value, char* p) {
    static_assert(std::is_arithmetic_v<T>);
    std::memcpy(p, &value, sizeof(T));
    if constexpr (std::endian::native == std::endian::big) {
      for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(p[i], p[sizeof(T) - 1 - i]);
    }
  }

  void WriteBytes(std::string_view bytes) { out_.append(bytes); }

  // Writes exactly `size` bytes: `bytes` cut to size, padded with zero bytes.
  void WriteFixed(std::string_view bytes, std::size_t size) {
    const std::size_t kept = bytes.size() < size ? bytes.size() : size;
    out_.append(bytes.substr(0, kept));
    out_.append(size - kept, '\0');
  }

 private:
  std::string& out_;
};

}  // namespace tarvin
