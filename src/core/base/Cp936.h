#pragma once
#include <string>
#include <string_view>

namespace tarvin {

// Texts are kept as the code page 936 bytes that were stored; these convert
// them where they are shown or exported. Bytes that do not decode become
// U+FFFD; characters code page 936 lacks become '?'. Never throws on bad input.
std::string Cp936ToUtf8(std::string_view cp936);
std::string Utf8ToCp936(std::string_view utf8);
// A stored text as shown: UTF-8, up to its first zero byte.
std::string ShownText(std::string_view stored);

}  // namespace tarvin
