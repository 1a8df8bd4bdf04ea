#include <gtest/gtest.h>

#include <string>

#include "core/base/Cp936.h"

namespace tarvin {
namespace {

TEST(Cp936, ConvertsBothWays) {
  const std::pair<std::string, std::string> cases[] = {
      {"Temp(oC)", "Temp(oC)"},
      {"\xA1\xE3" "F", "\xC2\xB0" "F"},                        // degree sign
      {"\xA1\xE6", "\xE2\x84\x83"},                             // Celsius sign
      {"\xD6\xD0\xCE\xC4", "\xE4\xB8\xAD\xE6\x96\x87"},          // two Chinese characters
      {"", ""},
  };
  for (const auto& [cp936, utf8] : cases) {
    EXPECT_EQ(Cp936ToUtf8(cp936), utf8);
    EXPECT_EQ(Utf8ToCp936(utf8), cp936);
  }
}

TEST(Cp936, BadBytesAreReplacedNotFatal) {
  // A lead byte at the end, a lead byte followed by a byte that is no trail,
  // and 0xFF which starts nothing.
  EXPECT_EQ(Cp936ToUtf8("ab\xD6"), "ab\xEF\xBF\xBD");
  EXPECT_EQ(Cp936ToUtf8("\xFF" "x"), "\xEF\xBF\xBD" "x");
  const std::string mixed = Cp936ToUtf8(std::string("\xD6\x0A" "z", 3));
  EXPECT_NE(mixed.find('z'), std::string::npos);
  // Invalid UTF-8 and characters code page 936 has no bytes for.
  EXPECT_EQ(Utf8ToCp936("a\xC3" "b"), "a?b");
  EXPECT_EQ(Utf8ToCp936("x\xF0\x9F\x98\x80y"), "x?y");
  EXPECT_EQ(Utf8ToCp936(std::string("n\0l", 3)), std::string("n\0l", 3));
}

TEST(Cp936, AnyByteSequenceConvertsWithoutCrashing) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte.push_back(static_cast<char>(b));
  for (int b = 255; b >= 0; --b) everyByte.push_back(static_cast<char>(b));
  EXPECT_FALSE(Cp936ToUtf8(everyByte).empty());
  EXPECT_FALSE(Utf8ToCp936(everyByte).empty());
  const std::string longText(100000, '\xB0');
  EXPECT_FALSE(Cp936ToUtf8(longText).empty());
}

}  // namespace
}  // namespace tarvin
