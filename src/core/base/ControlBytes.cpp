/*
 * Tests text for control bytes and rewrites them as visible escapes. Both paths share one byte
 * test, but only the rewriting also catches two-byte C1 characters.
 */
#include "core/base/ControlBytes.h"

#include <algorithm>
#include <cstdio>

namespace tarvin {
namespace {

void AppendEscaped(std::string& out, unsigned code) {
  char text[8];
  std::snprintf(text, sizeof text, "\\x%02X", code);
  out += text;
}

}  // namespace

bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

bool HoldsControlByte(std::string_view text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return IsControlByte(static_cast<unsigned char>(c)); });
}

// After lead byte C2 the second byte equals the code point, so C2 9B gives \x9B and both are
// consumed.
std::string EscapeControls(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    if (IsControlByte(byte)) {
      AppendEscaped(out, byte);
    } else if (byte == '\\') {
      // Doubled, so a literal \x1B in the text differs from an escaped ESC byte.
      out += "\\\\";
    } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // U+0080..U+009F: a terminal may take U+009B as the start of a command.
      AppendEscaped(out, static_cast<unsigned char>(utf8[++i]));
    } else {
      out += static_cast<char>(byte);
    }
  }
  return out;
}

}  // namespace tarvin
