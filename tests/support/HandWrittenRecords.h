#pragma once
// Record files put together byte by byte, independently of the program's own
// writer, so that reader and writer are each checked against the file layout.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tarvin::testing {

class HandBytes {
 public:
  HandBytes& u8(std::uint8_t v) {
    bytes_ += static_cast<char>(v);
    return *this;
  }
  HandBytes& le16(std::uint16_t v) { return u8(v & 0xFF).u8(v >> 8); }
  HandBytes& le32(std::uint32_t v) { return le16(v & 0xFFFF).le16(v >> 16); }
  HandBytes& f32(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return le32(bits);
  }
  // `text` then zero bytes up to `width`.
  HandBytes& padded(std::string_view text, std::size_t width) {
    bytes_ += text;
    bytes_.append(width - text.size(), '\0');
    return *this;
  }
  HandBytes& raw(std::string_view text) {
    bytes_ += text;
    return *this;
  }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

// Name, firmware, then reading count, channel count and display mode.
inline HandBytes HandHeader(std::string_view name, std::int32_t readings, std::int32_t channels, std::int32_t mode) {
  HandBytes b;
  b.padded(name, 24).padded("V1.2", 5).le32(static_cast<std::uint32_t>(readings));
  b.le32(static_cast<std::uint32_t>(channels)).le32(static_cast<std::uint32_t>(mode));
  return b;
}

// Current layout, device type 7, serial ABCDEFGHIJ, a temperature channel
// (1 decimal) and a humidity channel (2 decimals), three readings five
// minutes apart on 5 March 2024 from 14:00:00.
inline std::string HandCurrentLayoutFile() {
  HandBytes b = HandHeader("Cold room", 3, 2, 4);
  b.le16(7).le16(7).le16(7).le16(7).raw("ABCDEFGHIJ");
  b.u8(0).u8(1);
  b.padded("oC", 8).padded("%RH", 8);
  b.le32(1).le32(2);
  b.raw("20240305140000").f32(21.5f).f32(45.25f);
  b.raw("20240305140500").f32(22.0f).f32(46.5f);
  b.raw("20240305141000").f32(22.5f).f32(47.75f);
  return b.str();
}

// Earlier layout (no type words), temperature, humidity and dew point, two
// readings. `serial` is the 10-byte serial number field.
inline std::string HandEarlierLayoutFile(std::string_view serial = "SN00000001") {
  HandBytes b = HandHeader("Lab", 2, 3, 4);
  b.raw(serial);
  b.u8(0).u8(1).u8(7);
  b.padded("oC", 8).padded("%RH", 8).padded("DP", 8);
  b.le32(1).le32(1).le32(1);
  b.raw("20231231235959").f32(-5.5f).f32(80.0f).f32(-8.25f);
  b.raw("20240101000000").f32(-6.0f).f32(81.0f).f32(-8.5f);
  return b.str();
}

// One Celsius channel, a logger name in code page 936 ("温度 1"), two readings.
inline std::string HandCelsiusFile() {
  HandBytes b = HandHeader("\xCE\xC2\xB6\xC8 1", 2, 1, 3);
  b.le16(2).le16(2).le16(2).le16(2).raw("CELSIUS001").u8(0).padded("oC", 8).le32(1);
  b.raw("20240305140000").f32(0.1f);
  b.raw("20240305140759").f32(-40.0f);
  return b.str();
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tarvin::testing
