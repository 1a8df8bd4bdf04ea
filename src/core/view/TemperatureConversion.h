#pragma once
#include <cstdint>

#include "core/state/ChannelLimits.h"

namespace tarvin {

struct LoggerState;

float CelsiusToFahrenheit(float celsius);
double CelsiusToFahrenheit(double celsius);
float FahrenheitToCelsius(float fahrenheit);
double FahrenheitToCelsius(double fahrenheit);

// Limits given for a channel of kind `from`, for a channel of kind `to`:
// Celsius limits for a Fahrenheit channel are converted, and the other way
// round; any other pair of kinds keeps them as they are.
ChannelLimits LimitsForKind(const ChannelLimits& limits, std::uint8_t from, std::uint8_t to);

// Whether a channel of `other` is Celsius where the same channel of
// `reference` is Fahrenheit, or the other way round.
bool TemperatureUnitsDiffer(const LoggerState& other, const LoggerState& reference);

// Brings such channels of `other` (a file drawn over `reference`) into
// reference's unit: their readings, kinds, unit texts and statistics.
// Returns whether anything changed.
bool MatchTemperatureUnits(LoggerState& other, const LoggerState& reference);

// "C/F Conversion" is offered when readings are present, the file still
// allows conversion and every channel is Celsius.
bool ConversionEnabled(const LoggerState& state);

// Converts every reading of every channel (and the file's limits) to
// Fahrenheit, makes each channel kind 5 with its unit texts, recomputes the statistics and clears
// ConversionAllowed. Does nothing unless ConversionEnabled. The caller then
// saves the converted copy (SaveConvertedCopy). True when converted.
bool ConvertToFahrenheit(LoggerState& state);

}  // namespace tarvin
