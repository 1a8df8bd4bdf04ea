/*
 * Turns bytes into hex text and single hex digits back into values, four bits at a time.
 */
#include "core/base/HexText.h"

namespace tarvin {

std::string HexText(std::string_view bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(2 * bytes.size());
  for (const char c : bytes) {
    // Where char is signed, 0xF0 would otherwise shift to a negative index.
    const auto b = static_cast<std::uint8_t>(c);
    text += Digits[b >> 4];
    text += Digits[b & 0x0F];
  }
  return text;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace tarvin
