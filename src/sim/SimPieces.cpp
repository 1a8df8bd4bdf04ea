#include "sim/SimPieces.h"

#include <algorithm>

namespace tarvin {

std::size_t SimPieceCutter::Next(std::size_t left) {
  if (pieces_.bytes == 0) return left;
  std::size_t piece = pieces_.bytes;
  if (pieces_.random) piece = std::uniform_int_distribution<std::size_t>(1, pieces_.bytes)(random_);
  return std::min(piece, left);
}

}  // namespace tarvin
