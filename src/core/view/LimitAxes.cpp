/*
 * Stretches the axes of a copy of the graph statistics, so the state's own axes stay untouched.
 * The display mode decides which channels share an axis, and each such group goes as a mask to
 * Widen. Widen starts from the axis ends it is given, so the statistics must be computed before
 * this runs.
 */
#include "core/view/LimitAxes.h"

#include <algorithm>
#include <cmath>

#include "core/state/LoggerState.h"
#include "core/view/AxisScale.h"

namespace tarvin {
namespace {

using ChannelMask = std::array<bool, MaxChannels>;

ChannelMask Only(std::initializer_list<std::size_t> channels) {
  ChannelMask mask{};
  for (std::size_t c : channels) mask[c] = true;
  return mask;
}

// Widens top..bottom to the limits of the channels in `carried` that have any.
void Widen(std::int32_t& top, std::int32_t& bottom, std::int32_t& step, std::int32_t multiple,
           std::int32_t divisions, const std::array<std::optional<ChannelLimits>, MaxChannels>& limits,
           const ChannelMask& carried) {
  double high = top;
  double low = bottom;
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    // Both limits must be finite: one infinite or NaN limit drops the channel's other limit too.
    if (!carried[c] || !limits[c] || !std::isfinite(limits[c]->low) || !std::isfinite(limits[c]->high)) continue;
    high = std::max(high, limits[c]->high);
    low = std::min(low, limits[c]->low);
  }
  // Limits within the axis leave its step alone as well: on an axis of 0 to 30 a high limit of 30
  // changes nothing, while 35 rounds a new axis over 0 to 35.
  if (high <= top && low >= bottom) return;
  const AxisScale axis = RoundAxis(static_cast<float>(high), static_cast<float>(low), multiple, divisions);
  top = axis.top;
  bottom = axis.bottom;
  step = axis.step;
}

}  // namespace

GraphStatistics AxesShowingLimits(const LoggerState& state,
                                  const std::array<std::optional<ChannelLimits>, MaxChannels>& limits) {
  GraphStatistics axes = state.Statistics;
  const std::size_t channels = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  switch (axes.displayMode) {
    case ThCombined:
      Widen(axes.axisTop, axes.axisBottom, axes.axisStep, CombinedAxisMultiple, CombinedAxisDivisions, limits, Only({0, 2}));
      Widen(axes.humidityTop, axes.humidityBottom, axes.humidityStep, CombinedAxisMultiple, CombinedAxisDivisions,
            limits, Only({1}));
      break;
    case SplitBands:
      for (std::size_t c = 0; c < channels; ++c) {
        Widen(axes.channelAxisTop[c], axes.channelAxisBottom[c], axes.channelAxisStep[c], BandAxisMultiple,
              BandAxisDivisions, limits, Only({c}));
      }
      break;
    default: {
      // Hidden channels do not widen the common axis; with none shown the mask stays empty and the
      // axis is kept.
      ChannelMask shown{};
      for (std::size_t c = 0; c < channels; ++c) shown[c] = state.ChannelShown[c] != 0;
      Widen(axes.axisTop, axes.axisBottom, axes.axisStep, CommonAxisMultiple, CommonAxisDivisions, limits, shown);
      break;
    }
  }
  return axes;
}

}  // namespace tarvin
