/*
 * Draws one random piece length; Next rules out the zero limit that the distribution cannot take.
 */
#include "sim/SimPieces.h"

#include <algorithm>

namespace tarvin {

std::size_t SimPieceCutter::NextRandom(std::size_t left) {
  return std::min(std::uniform_int_distribution<std::size_t>(1, pieces_.bytes)(random_), left);
}

}  // namespace tarvin
