#include "core/config/ScaledOffset.h"

#include <cmath>
#include <limits>

namespace tarvin {

std::int32_t ScaledWhole(double value, double scale) {
  double product = value * scale;
  // Offsets are held as single-precision reals (0.7 is 0.69999999); taking the
  // product at that precision sends 7 for 0.7 rather than 6.
  if (std::fabs(product) < 1e9) product = static_cast<float>(product);
  double scaled = std::trunc(product);
  if (std::isnan(scaled)) scaled = 0;
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  if (scaled < lowest) scaled = lowest;
  if (scaled > highest) scaled = highest;
  return static_cast<std::int32_t>(scaled);
}

std::uint16_t ScaledOffset(double value, double scale) {
  return static_cast<std::uint16_t>(static_cast<std::uint32_t>(ScaledWhole(value, scale)) & 0xFFFF);
}

}  // namespace tarvin
