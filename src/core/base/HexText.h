#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvin {

// Lower-case hex, two digits a byte.
std::string HexText(std::string_view bytes);
template <std::size_t N>
std::string HexText(const std::array<std::uint8_t, N>& bytes) {
  return HexText(std::string_view(reinterpret_cast<const char*>(bytes.data()), N));
}

// 0..15 for a hex digit of either case, -1 for any other character.
int HexDigitValue(char c);

// The bytes of an even-length hex text (either case) into `bytes` (a
// std::string or a vector of bytes); false for any other text.
template <typename Bytes>
bool FromHexText(std::string_view text, Bytes& bytes) {
  bytes.clear();
  if (text.size() % 2 != 0) return false;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigitValue(text[i]);
    const int low = HexDigitValue(text[i + 1]);
    if (high < 0 || low < 0) return false;
    bytes.push_back(static_cast<typename Bytes::value_type>(high << 4 | low));
  }
  return true;
}

}  // namespace tarvin
