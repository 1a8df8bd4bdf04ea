#pragma once
#include <string>
#include <string_view>

namespace tarvin {

// The SHA-256 of `bytes` as 64 lowercase hexadecimal digits.
std::string Sha256Hex(std::string_view bytes);

}  // namespace tarvin
