/*
 * Turns a range of readings into whole-number axis ends and a step. The ends are limited, rounded
 * outwards, forced apart and only then widened to the multiple, so the widening cannot bring them
 * together again.
 */
#include "core/view/AxisScale.h"

#include <cmath>

namespace tarvin {
namespace {

// Keeps the rounding below well inside the 32-bit range.
constexpr double AxisLimit = 1.0e9;

double Limited(float value) {
  // NaN fails both comparisons below and needs its own test; infinities are caught by the limits.
  if (std::isnan(value)) return 0.0;
  if (value > AxisLimit) return AxisLimit;
  if (value < -AxisLimit) return -AxisLimit;
  return value;
}

std::int32_t UpToMultiple(std::int32_t value, std::int32_t multiple) {
  const std::int32_t rest = value % multiple;
  if (rest == 0) return value;
  // The remainder takes the sign of the value: with multiple 5, 7 goes to 10, and -7 (rest -2)
  // goes to -5.
  return value > 0 ? value + (multiple - rest) : value - rest;
}

std::int32_t DownToMultiple(std::int32_t value, std::int32_t multiple) {
  const std::int32_t rest = value % multiple;
  if (rest == 0) return value;
  // With multiple 5, -7 has rest -2 and goes down by 3 to -10.
  return value > 0 ? value - rest : value - (multiple + rest);
}

}  // namespace

AxisScale RoundAxis(float maximum, float minimum, std::int32_t multiple, std::int32_t divisions) {
  const double high = Limited(maximum);
  const double low = Limited(minimum);
  AxisScale axis;
  axis.top = static_cast<std::int32_t>(std::trunc(high));
  // Truncation moves towards zero, so 2.3 becomes 2 and needs the extra unit, while -2.3 becomes
  // -2 and is already above.
  if (axis.top < high) axis.top += 1;
  axis.bottom = static_cast<std::int32_t>(std::trunc(low));
  if (axis.bottom > low) axis.bottom -= 1;
  // Equal ends get one unit; crossed ends (from a NaN maximum) the same.
  if (axis.top <= axis.bottom) axis.top = axis.bottom + 1;
  if (multiple > 0) {
    axis.top = UpToMultiple(axis.top, multiple);
    axis.bottom = DownToMultiple(axis.bottom, multiple);
  }
  // Whole-number division: 0 to 30 in 4 divisions gives a step of 7.
  axis.step = divisions > 0 ? (axis.top - axis.bottom) / divisions : 0;
  return axis;
}

}  // namespace tarvin
