#include "core/view/TemperatureConversion.h"

#include <algorithm>

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace tarvin {

float CelsiusToFahrenheit(float celsius) { return 32.0f + 1.8f * celsius; }

double CelsiusToFahrenheit(double celsius) { return 32.0 + 1.8 * celsius; }

bool ConversionEnabled(const LoggerState& state) {
  if (state.ReadingCount <= 0 || state.ConversionAllowed != 1) return false;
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
    for (auto& limits : state.FileMetadata->limits) {
      if (limits) limits = ChannelLimits{CelsiusToFahrenheit(limits->low), CelsiusToFahrenheit(limits->high)};
    }
  }
  RecomputeGraphStatistics(state);
  state.ConversionAllowed = 0;
  return true;
}

}  // namespace tarvin
