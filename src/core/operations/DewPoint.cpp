#include "core/operations/DewPoint.h"

#include <cmath>

namespace tarvin {

float DewPoint(float temperatureCelsius, float relativeHumidity) {
  constexpr float b = 17.62f;
  constexpr float c = 243.12f;
  // log10(0) is minus infinity, which would make the result NaN; the formula
  // tends to -c as the humidity goes to 0, and a dry or failed sensor reads 0.
  if (relativeHumidity <= 0.0f) return -c;
  const float g = (std::log10(relativeHumidity) - 2.0f) / 0.4343f + b * temperatureCelsius / (c + temperatureCelsius);
  return c * g / (b - g);
}

}  // namespace tarvin
