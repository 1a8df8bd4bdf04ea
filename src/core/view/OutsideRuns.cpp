#include "core/view/OutsideRuns.h"

#include <algorithm>

#include "core/state/LoggerState.h"

namespace tarvin {

std::vector<OutsideRun> FindOutsideRuns(const LoggerState& state, std::size_t channel, const ChannelLimits& limits) {
  if (channel >= MaxChannels) return {};
  const auto readings = std::clamp<std::int32_t>(state.ReadingCount, 0, static_cast<std::int32_t>(MaxReadings));
  OutsideRunFinder finder(limits);
  for (std::int32_t i = 0; i < readings; ++i) finder.Add(i, state.ReadingValues[static_cast<std::size_t>(i)][channel]);
  return finder.Finish(readings - 1);
}

ChannelOutsideRuns FindOutsideRunsOfChannels(const LoggerState& state,
                                             const std::array<std::optional<ChannelLimits>, MaxChannels>& limits) {
  ChannelOutsideRuns runs;
  const auto readings = std::clamp<std::int32_t>(state.ReadingCount, 0, static_cast<std::int32_t>(MaxReadings));
  const std::size_t channels = std::min<std::size_t>(state.ChannelCount, MaxChannels);
  std::vector<std::pair<std::size_t, OutsideRunFinder>> finders;
  for (std::size_t c = 0; c < channels; ++c) {
    if (limits[c]) finders.emplace_back(c, OutsideRunFinder(*limits[c]));
  }
  if (finders.empty() || readings == 0) return runs;
  for (std::int32_t i = 0; i < readings; ++i) {
    const ReadingRow& row = state.ReadingValues[static_cast<std::size_t>(i)];
    for (auto& [c, finder] : finders) finder.Add(i, row[c]);
  }
  for (auto& [c, finder] : finders) runs[c] = finder.Finish(readings - 1);
  return runs;
}

}  // namespace tarvin
