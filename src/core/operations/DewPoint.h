#pragma once

namespace tarvin {

// Dew point (Celsius) of a temperature in Celsius and a relative humidity in
// percent, in single precision: g = (log10(RH) - 2) / 0.4343 +
// 17.62 T / (243.12 + T), dew point = 243.12 g / (17.62 - g).
// A humidity of 0 or less gives the formula's limit, -243.12.
float DewPoint(float temperatureCelsius, float relativeHumidity);

}  // namespace tarvin
