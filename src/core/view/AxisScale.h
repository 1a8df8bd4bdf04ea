#pragma once
#include <cstdint>

namespace tarvin {

// The rounding of each display mode's axes: a multiple and the steps.
inline constexpr std::int32_t CommonAxisMultiple = 10;
inline constexpr std::int32_t CommonAxisDivisions = 10;
inline constexpr std::int32_t BandAxisMultiple = 5;
inline constexpr std::int32_t BandAxisDivisions = 5;
inline constexpr std::int32_t CombinedAxisMultiple = 50;
inline constexpr std::int32_t CombinedAxisDivisions = 5;

struct AxisScale {
  std::int32_t top = 0;
  std::int32_t bottom = 0;
  std::int32_t step = 0;
};

// The value axis for readings between minimum and maximum: the whole numbers
// around them (one apart at least), widened to multiples of `multiple`, and
// split into `divisions` steps. Values that are not finite or beyond the
// 32-bit range are limited first, so the axis always has top > bottom.
AxisScale RoundAxis(float maximum, float minimum, std::int32_t multiple, std::int32_t divisions);

}  // namespace tarvin
