/*
 * Converts between Celsius and Fahrenheit, for single values, for limits and for whole sets of
 * readings. Two paths change a LoggerState: MatchTemperatureUnits brings one set channel by
 * channel to the units of a reference, and ConvertToFahrenheit turns over all channels of one set.
 * Both recompute the statistics after the readings, kinds and unit texts have changed, so that the
 * figures belong to the converted values.
 */
#include "core/view/TemperatureConversion.h"

#include <algorithm>

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin {

float CelsiusToFahrenheit(float celsius) { return 32.0f + 1.8f * celsius; }

double CelsiusToFahrenheit(double celsius) { return 32.0 + 1.8 * celsius; }

float FahrenheitToCelsius(float fahrenheit) { return (fahrenheit - 32.0f) / 1.8f; }

double FahrenheitToCelsius(double fahrenheit) { return (fahrenheit - 32.0) / 1.8; }

ChannelLimits LimitsForKind(const ChannelLimits& limits, std::uint8_t from, std::uint8_t to) {
  // Celsius limits of 2.0 and 8.0 become 35.6 and 46.4 for a Fahrenheit channel.
  if (from == KindTemperature && to == KindFahrenheit) {
    return {CelsiusToFahrenheit(limits.low), CelsiusToFahrenheit(limits.high)};
  }
  if (from == KindFahrenheit && to == KindTemperature) {
    return {FahrenheitToCelsius(limits.low), FahrenheitToCelsius(limits.high)};
  }
  return limits;
}

namespace {

// Channels that only one of the two states has are neither compared nor converted.
std::size_t SharedChannels(const LoggerState& a, const LoggerState& b) {
  return std::min<std::size_t>({a.ChannelCount, b.ChannelCount, MaxChannels});
}

bool OtherTemperatureUnit(std::uint8_t kind, std::uint8_t reference) {
  return (kind == KindTemperature && reference == KindFahrenheit) ||
         (kind == KindFahrenheit && reference == KindTemperature);
}

}  // namespace

bool TemperatureUnitsDiffer(const LoggerState& other, const LoggerState& reference) {
  for (std::size_t c = 0; c < SharedChannels(other, reference); ++c) {
    if (OtherTemperatureUnit(other.ChannelKinds[c], reference.ChannelKinds[c])) return true;
  }
  return false;
}

bool MatchTemperatureUnits(LoggerState& other, const LoggerState& reference) {
  // Leaving here spares the recompute when no shared channel differs.
  if (!TemperatureUnitsDiffer(other, reference)) return false;
  const auto readings = static_cast<std::size_t>(std::clamp(other.ReadingCount, 0, static_cast<int>(MaxReadings)));
  for (std::size_t c = 0; c < SharedChannels(other, reference); ++c) {
    const std::uint8_t kind = other.ChannelKinds[c];
    const std::uint8_t wanted = reference.ChannelKinds[c];
    if (!OtherTemperatureUnit(kind, wanted)) continue;
    for (std::size_t i = 0; i < readings; ++i) {
      float& value = other.ReadingValues[i][c];
      value = wanted == KindFahrenheit ? CelsiusToFahrenheit(value) : FahrenheitToCelsius(value);
    }
    // The kind changes after the channel's readings, since it tells which unit they are in. From
    // then on the channel counts as matched, so a second call does not convert it again.
    other.ChannelKinds[c] = wanted;
    SetChannelUnits(other, wanted, c);
  }
  RecomputeGraphStatistics(other);
  return true;
}

bool ConversionEnabled(const LoggerState& state) {
  if (state.ReadingCount <= 0 || state.ConversionAllowed != 1) return false;
  // Checked before the iterators below are formed: a larger count would reach past the channels,
  // and for a count of zero all_of would be true.
  if (state.ChannelCount == 0 || state.ChannelCount > MaxChannels) return false;
  return std::all_of(state.ChannelKinds.begin(), state.ChannelKinds.begin() + state.ChannelCount,
                     [](std::uint8_t kind) { return kind == KindTemperature; });
}

bool ConvertToFahrenheit(LoggerState& state) {
  if (!ConversionEnabled(state)) return false;
  const auto readings = std::min<std::size_t>(static_cast<std::size_t>(state.ReadingCount), MaxReadings);
  const std::size_t channels = state.ChannelCount;
  for (std::size_t i = 0; i < readings; ++i) {
    for (std::size_t c = 0; c < channels; ++c) {
      state.ReadingValues[i][c] = CelsiusToFahrenheit(state.ReadingValues[i][c]);
    }
  }
  for (std::size_t c = 0; c < channels; ++c) {
    state.ChannelKinds[c] = KindFahrenheit;
    SetChannelUnits(state, KindFahrenheit, c);
  }
  if (state.FileMetadata) {
    // ConversionEnabled has established that the channels are Celsius, so each limit present is
    // converted from Celsius without looking at a kind.
    for (auto& limits : state.FileMetadata->limits) {
      if (limits) limits = LimitsForKind(*limits, KindTemperature, KindFahrenheit);
    }
  }
  RecomputeGraphStatistics(state);
  // The cleared flag, like the changed kinds, makes a second call return false instead of
  // converting the readings twice.
  state.ConversionAllowed = 0;
  return true;
}

}  // namespace tarvin
