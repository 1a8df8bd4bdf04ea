#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/HexText.h"

namespace tarvin {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view bytes);

// SHA-256 fed piece by piece; Peek gives the digest of what was fed so far
// and goes on, so one pass over a file yields the digest of its start and of
// the whole.
class Sha256Stream {
 public:
  Sha256Stream();
  ~Sha256Stream();
  Sha256Stream(const Sha256Stream&) = delete;
  Sha256Stream& operator=(const Sha256Stream&) = delete;

  void Update(std::string_view bytes);
  Sha256Digest Peek() const;

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace tarvin
