#include "core/view/RecomputeGraphStatistics.h"

#include <algorithm>
#include <array>

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/AxisScale.h"

namespace tarvin {
namespace {

// Loggers whose averages read 0.05 too high.
constexpr float AverageCorrection = 0.05f;

struct ChannelTotals {
  std::array<float, MaxChannels> maximum{};
  std::array<float, MaxChannels> minimum{};
  // Summed in double: 140,000 floats summed in single precision drift visibly.
  std::array<double, MaxChannels> sum{};
};

// Maximum, minimum and sum of every channel over all readings in view,
// shown or not: a hidden channel's header row still describes its readings.
ChannelTotals Accumulate(const LoggerState& state, std::size_t readings) {
  // All eight slots are run through the same fixed-width loop, which the
  // compiler turns into vector code.
  const ReadingRow& first = state.ReadingValues[0];
  // Starting from the first reading rather than from zero lets a channel that stays below zero
  // keep its true maximum. It also means at least one reading must exist, which the caller checks.
  ReadingRow maximum = first;
  ReadingRow minimum = first;
  std::array<double, MaxChannels> sum{};
  for (std::size_t c = 0; c < MaxChannels; ++c) sum[c] = first[c];
  for (std::size_t i = 1; i < readings; ++i) {
    const ReadingRow& row = state.ReadingValues[i];
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      maximum[c] = row[c] > maximum[c] ? row[c] : maximum[c];
      minimum[c] = row[c] < minimum[c] ? row[c] : minimum[c];
      sum[c] += row[c];
    }
  }
  return ChannelTotals{maximum, minimum, sum};
}

// Only the average is corrected; the extremes are stored as read. A sum of 75.15 over 3 readings
// gives 25.05, stored as 25.00 with a correction of 0.05. The division is done in double and
// narrowed afterwards; readings must not be 0.
void StoreChannel(GraphStatistics& stats, const ChannelTotals& totals, std::size_t c, std::size_t readings,
                  float correction) {
  stats.maximum[c] = totals.maximum[c];
  stats.minimum[c] = totals.minimum[c];
  stats.average[c] = static_cast<float>(totals.sum[c] / static_cast<double>(readings)) - correction;
}

// Temperature, humidity and dew point on one graph: the temperature axis on
// the left for channels 1 and 3, the humidity axis on the right. The shown
// flags do not count here.
void RecomputeCombined(LoggerState& state, std::size_t readings) {
  GraphStatistics& stats = state.Statistics;
  stats.displayMode = ThCombined;
  const ChannelTotals totals = Accumulate(state, readings);
  for (std::size_t c = 0; c < 3; ++c) StoreChannel(stats, totals, c, readings, 0.0f);
  // Slots 0 and 2 share this axis, so it must span both: ranges of 18 to 31 and 9 to 14 are
  // rounded as 9 to 31.
  const AxisScale temperature =
      RoundAxis(std::max(totals.maximum[0], totals.maximum[2]), std::min(totals.minimum[0], totals.minimum[2]),
                CombinedAxisMultiple, CombinedAxisDivisions);
  stats.axisTop = temperature.top;
  stats.axisBottom = temperature.bottom;
  stats.axisStep = temperature.step;
  const AxisScale humidity =
      RoundAxis(totals.maximum[1], totals.minimum[1], CombinedAxisMultiple, CombinedAxisDivisions);
  stats.humidityTop = humidity.top;
  stats.humidityBottom = humidity.bottom;
  stats.humidityStep = humidity.step;
}

// Compares each kind with that of slot 0, so a single channel counts as equal and gets the common
// axis.
bool AllKindsEqual(const LoggerState& state, std::size_t channels) {
  for (std::size_t c = 1; c < channels; ++c) {
    if (state.ChannelKinds[c] != state.ChannelKinds[0]) return false;
  }
  return true;
}

// One axis over the shown channels; with none shown, over all of them so the
// axis still describes the readings.
AxisScale CommonAxisOf(const ChannelTotals& totals, const std::array<bool, MaxChannels>& shown,
                       std::size_t channels) {
  const bool anyShown = std::any_of(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(channels),
                                    [](bool s) { return s; });
  // The first channel counted sets both extremes whatever its sign. Without this flag, readings
  // from -20 to -5 would leave the maximum at the initial 0.
  bool first = true;
  float overallMaximum = 0.0f;
  float overallMinimum = 0.0f;
  for (std::size_t c = 0; c < channels; ++c) {
    if (anyShown && !shown[c]) continue;
    if (first || totals.maximum[c] > overallMaximum) overallMaximum = totals.maximum[c];
    if (first || totals.minimum[c] < overallMinimum) overallMinimum = totals.minimum[c];
    first = false;
  }
  return RoundAxis(overallMaximum, overallMinimum, CommonAxisMultiple, CommonAxisDivisions);
}

}  // namespace

void RecomputeGraphStatistics(LoggerState& state, ReadingsChange change) {
  const auto readings =
      std::min<std::size_t>(static_cast<std::size_t>(std::max<std::int32_t>(state.ReadingCount, 0)), MaxReadings);
  // Done before the early return below, so both also follow the readings when the count drops to
  // zero. OneAppended extends what is already there instead of rebuilding it, so it holds only
  // when a single reading was added since the last call.
  if (change == ReadingsChange::OneAppended) {
    state.Envelope.Append(state.ReadingValues.data(), readings);
    state.Seconds.Append(state.ReadingTimes.data(), readings);
  } else {
    state.Envelope.Build(state.ReadingValues.data(), readings);
    state.Seconds.Build(state.ReadingTimes.data(), readings);
  }
  // The averages divide by the reading count, so nothing is computed without readings; Statistics
  // then keeps its earlier values.
  if (readings == 0 || state.ChannelCount == 0) return;
  GraphStatistics& stats = state.Statistics;
  // The limit is written back to the state because the count indexes arrays of MaxChannels slots
  // from here on.
  state.ChannelCount = std::min<std::uint32_t>(state.ChannelCount, MaxChannels);
  stats.headerChannelCount = state.ChannelCount;

  if (state.ChannelCount == 3 && state.ChannelKinds[2] == KindDewPoint) {
    if (!state.ShowDewPoint) {
      // Dropping the third slot lets the remaining two go through the general path below. Nothing
      // in this function raises the count again.
      state.ChannelCount = 2;
    } else if (state.ShowTHCombined) {
      RecomputeCombined(state, readings);
      return;
    }
    // Set a second time because the count may just have gone from 3 to 2.
    stats.headerChannelCount = state.ChannelCount;
  }

  const std::size_t channels = state.ChannelCount;
  const bool common = AllKindsEqual(state, channels);
  stats.displayMode = common ? CommonAxis : SplitBands;

  std::array<bool, MaxChannels> shown{};
  for (std::size_t c = 0; c < channels; ++c) shown[c] = state.ChannelShown[c] != 0;
  const ChannelTotals totals = Accumulate(state, readings);
  const float correction =
      (state.DeviceTypeCode == 32 || state.DeviceTypeCode == 33) ? AverageCorrection : 0.0f;
  for (std::size_t c = 0; c < channels; ++c) StoreChannel(stats, totals, c, readings, correction);

  if (!common) {
    for (std::size_t c = 0; c < channels; ++c) {
      // Each band is scaled to its own channel, hidden ones included. The common axis fields are
      // not written in this layout, so displayMode tells which set is current.
      const AxisScale axis = RoundAxis(totals.maximum[c], totals.minimum[c], BandAxisMultiple, BandAxisDivisions);
      stats.channelAxisTop[c] = axis.top;
      stats.channelAxisBottom[c] = axis.bottom;
      stats.channelAxisStep[c] = axis.step;
    }
    return;
  }

  // The axis is built from the uncorrected totals, so the average correction does not move it.
  const AxisScale axis = CommonAxisOf(totals, shown, channels);
  stats.axisTop = axis.top;
  stats.axisBottom = axis.bottom;
  stats.axisStep = axis.step;
}

}  // namespace tarvin
