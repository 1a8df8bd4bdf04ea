#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/Result.h"

namespace tarvin {

using Ed25519Signature = std::array<std::uint8_t, 64>;

// An installation's Ed25519 public key: what checks the seals it made.
class PublicKey {
 public:
  using Raw = std::array<std::uint8_t, 32>;

  explicit PublicKey(const Raw& raw) : raw_(raw) {}
  // A PEM "PUBLIC KEY" text holding an Ed25519 key.
  static Result<PublicKey> FromPem(std::string_view pem);

  const Raw& raw() const { return raw_; }
  std::string Pem() const;
  // The SHA-256 of the 32 raw key bytes, as 64 lower-case hex digits.
  std::string Fingerprint() const;
  bool Verifies(std::string_view message, const Ed25519Signature& signature) const;

 private:
  Raw raw_;
};

}  // namespace tarvin
