/*
 * Hashes the whole input in one OpenSSL call and spells the digest as hexadecimal, throwing if the
 * call fails.
 */
#include "core/base/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <stdexcept>

namespace tarvin {

std::string Sha256Hex(std::string_view bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int length = 0;
  // One-shot digest; it fails only when the library cannot allocate.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("SHA-256 is not available");
  }
  static constexpr char Digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High nibble first: byte 0x3A gives '3', then 'a'.
    hex += Digits[digest[i] >> 4];
    hex += Digits[digest[i] & 0x0F];
  }
  return hex;
}

}  // namespace tarvin
