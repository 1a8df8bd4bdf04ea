#pragma once

namespace tarvin {

struct LoggerState;

float CelsiusToFahrenheit(float celsius);
double CelsiusToFahrenheit(double celsius);

// "C/F Conversion" is offered when readings are present, the file still
// allows conversion and every channel is Celsius.
bool ConversionEnabled(const LoggerState& state);

// Converts every reading of every channel (and the file's limits) to
// Fahrenheit, makes each channel kind 5 with its unit texts, recomputes the statistics and clears
// ConversionAllowed. Does nothing unless ConversionEnabled. The caller then
// saves the converted copy (SaveConvertedCopy). True when converted.
bool ConvertToFahrenheit(LoggerState& state);

}  // namespace tarvin
