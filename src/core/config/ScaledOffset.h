#pragma once
#include <cstdint>

namespace tarvin {

// A real sent as a scaled whole number: multiplied by `scale` and truncated
// toward zero. Values beyond any 32-bit whole number are held at its ends,
// so nothing is undefined.
std::int32_t ScaledWhole(double value, double scale);
// An offset: the low 16 bits of ScaledWhole.
std::uint16_t ScaledOffset(double value, double scale);

}  // namespace tarvin
