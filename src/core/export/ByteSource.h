#pragma once
#include <cstddef>
#include <string>

namespace tarvin {

// Bytes read a piece at a time, so that large inputs never sit in memory whole.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills up to `size` bytes; 0 at the end, -1 on failure (Failure says why).
  virtual std::ptrdiff_t Read(char* buffer, std::size_t size) = 0;
  virtual std::string Failure() const = 0;
};

}  // namespace tarvin
