#pragma once
#include <cstdint>

namespace tarvin {

// The common scalings of logger fields: an integer divided by 10, 100, ...
// and kept as a float.
inline float Tenths(std::int32_t raw) { return static_cast<float>(raw) / 10.0f; }
inline float Scaled(std::int32_t raw, float divisor) { return static_cast<float>(raw) / divisor; }

}  // namespace tarvin
