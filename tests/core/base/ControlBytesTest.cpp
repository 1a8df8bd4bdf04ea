#include <gtest/gtest.h>

#include <string>

#include "core/base/ControlBytes.h"

namespace tarvin {
namespace {

TEST(ControlBytes, EscapeEverythingThatCouldSteerATerminal) {
  const std::pair<std::string, std::string> cases[] = {
      {"Plant-WiFi", "Plant-WiFi"},
      {"\x1B[2J", "\\x1B[2J"},                                   // ESC: clear the screen
      {"a\rb\nc\td\x07", "a\\x0Db\\x0Ac\\x09d\\x07"},           // CR, LF, tab, BEL
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"del\x7F", "del\\x7F"},
      {"csi\xC2\x9B" "1m", "csi\\x9B1m"},                       // U+009B, the one-character CSI
      {"\xC2\xB0" "C \xE4\xB8\xAD", "\xC2\xB0" "C \xE4\xB8\xAD"},  // degree sign, a Chinese character
      {"back\\slash", "back\\\\slash"},                           // so an escape is never ambiguous
  };
  for (const auto& [text, shown] : cases) EXPECT_EQ(EscapeControls(text), shown) << shown;
  EXPECT_TRUE(HoldsControlByte("a\tb"));
  EXPECT_TRUE(HoldsControlByte("x\x7F"));
  EXPECT_FALSE(HoldsControlByte("\xD6\xD0 10.0.0.1"));  // code page 936 bytes are text
}

}  // namespace
}  // namespace tarvin
