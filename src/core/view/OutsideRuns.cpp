/*
 * Finds where channels leave their limits by feeding readings in index order to an
 * OutsideRunFinder. One function does this reading by reading for a single channel; the other
 * moves a finder per limited channel forward together, skipping whole envelope blocks that would
 * change no finder's side.
 */
#include "core/view/OutsideRuns.h"

#include <algorithm>
#include <bit>

#include "core/state/LoggerState.h"

namespace tarvin {

std::vector<OutsideRun> FindOutsideRuns(const LoggerState& state, std::size_t channel, const ChannelLimits& limits) {
  if (channel >= MaxChannels) return {};
  const auto readings = std::clamp<std::int32_t>(state.ReadingCount, 0, static_cast<std::int32_t>(MaxReadings));
  OutsideRunFinder finder(limits);
  for (std::int32_t i = 0; i < readings; ++i) finder.Add(i, state.ReadingValues[static_cast<std::size_t>(i)][channel]);
  // With no readings this passes -1, which goes unused because no run is open.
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
  // An envelope that covers another number of readings is ignored, and every reading is then added
  // singly.
  const ReadingEnvelope* envelope =
      state.Envelope.Count() == static_cast<std::size_t>(readings) ? &state.Envelope : nullptr;
  // Asks every finder before updating any, because all share the index i: a block is taken for all
  // channels or for none.
  const auto keptBlock = [&](int level, std::size_t block) {
    for (const auto& [c, finder] : finders) {
      if (!finder.Keeps(envelope->At(level, block, c))) return false;
    }
    for (auto& [c, finder] : finders) finder.AddKept(envelope->At(level, block, c));
    return true;
  };
  // The highest level worth trying: one above the last block kept, and only
  // the smallest blocks while the channels keep changing side.
  int reach = envelope != nullptr ? envelope->TopLevel() : 0;
  std::int32_t i = 0;
  while (i < readings) {
    // The largest block starting here in which no channel changes side.
    int kept = 0;
    if (envelope != nullptr) {
      const auto at = static_cast<std::size_t>(i);
      // A block of a level starts at a multiple of 1 << level, so the trailing zero bits of the
      // index cap the level: 96 is 3 * 32, which caps it at 5. Index 0 suits every level.
      const int aligned = at == 0 ? envelope->TopLevel() : std::min(envelope->TopLevel(), std::countr_zero(at));
      for (int level = std::min(aligned, reach); level >= ReadingEnvelope::FirstLevel && kept == 0; --level) {
        if (envelope->Blocks(level) > at >> level && keptBlock(level, at >> level)) {
          kept = 1 << level;
          reach = level + 1;
        }
      }
      // An index at which no block starts has tried nothing, so it leaves reach alone.
      if (kept == 0 && aligned >= ReadingEnvelope::FirstLevel) reach = ReadingEnvelope::FirstLevel;
    }
    if (kept > 0) {
      i += kept;
      continue;
    }
    const ReadingRow& row = state.ReadingValues[static_cast<std::size_t>(i)];
    for (auto& [c, finder] : finders) finder.Add(i, row[c]);
    ++i;
  }
  for (auto& [c, finder] : finders) runs[c] = finder.Finish(readings - 1);
  return runs;
}

}  // namespace tarvin
