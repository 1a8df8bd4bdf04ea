#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <random>

namespace tarvin {

// How a simulated logger's bytes reach the reader: a USB-serial adapter at a
// low speed delivers single bytes, a busy line odd-sized pieces.
struct SimPieces {
  // 0: every answer in one piece; otherwise pieces of this many bytes.
  std::size_t bytes = 0;
  // Pieces of 1 .. bytes, drawn from `seed`.
  bool random = false;
  std::uint32_t seed = 1;
};

// Cuts what the logger sends into the pieces of a SimPieces.
class SimPieceCutter {
 public:
  explicit SimPieceCutter(SimPieces pieces = {}) : pieces_(pieces), random_(pieces.seed) {}
  bool CutsAnything() const { return pieces_.bytes != 0; }
  // The length of the next piece of the `left` bytes still to send. Inline
  // for even pieces: single bytes make millions of calls.
  std::size_t Next(std::size_t left) {
    if (pieces_.bytes == 0) return left;
    return pieces_.random ? NextRandom(left) : std::min(pieces_.bytes, left);
  }

 private:
  std::size_t NextRandom(std::size_t left);

  SimPieces pieces_;
  std::mt19937 random_;
};

}  // namespace tarvin
