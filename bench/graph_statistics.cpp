// RecomputeGraphStatistics on a full logger: 140,000 readings of 8 channels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace {

using tarvin::LoggerState;

// Fills only what the statistics run needs: kinds, shown flags, counts and values. Names, units
// and time stamps keep the defaults of LoggerState.
std::unique_ptr<LoggerState> FullState(bool mixedKinds) {
  auto state = std::make_unique<LoggerState>();
  state->ChannelCount = tarvin::MaxChannels;
  state->ReadingCount = static_cast<std::int32_t>(tarvin::MaxReadings);
  for (std::size_t c = 0; c < tarvin::MaxChannels; ++c) {
    // With mixed kinds the eight channels get 0, 1, 2, 0, 1, 2, 0, 1; otherwise they all share
    // kind 0.
    state->ChannelKinds[c] = mixedKinds ? static_cast<std::uint8_t>(c % 3) : 0;
    state->ChannelShown[c] = 1;
  }
  for (std::size_t i = 0; i < tarvin::MaxReadings; ++i) {
    for (std::size_t c = 0; c < tarvin::MaxChannels; ++c) {
      // Each channel swings between 10 and 30, shifted by c radians so that no two curves
      // coincide; one swing takes about 6,283 readings.
      state->ReadingValues[i][c] = 20.0f + 10.0f * std::sin(static_cast<float>(i) * 0.001f + static_cast<float>(c));
    }
  }
  return state;
}

void Recompute(benchmark::State& run, bool mixedKinds) {
  const auto state = FullState(mixedKinds);
  for (auto _ : run) {
    // The state is built once, outside the timed loop, and each pass recomputes its statistics in
    // place from the same readings.
    tarvin::RecomputeGraphStatistics(*state);
    benchmark::DoNotOptimize(state->Statistics);
  }
  // An item is one reading with all its channels, so the rate counts 140,000 per pass, not
  // 1,120,000 values.
  run.SetItemsProcessed(run.iterations() * static_cast<std::int64_t>(tarvin::MaxReadings));
}

void BM_RecomputeCommonAxis(benchmark::State& run) { Recompute(run, false); }
void BM_RecomputeSplitBands(benchmark::State& run) { Recompute(run, true); }

BENCHMARK(BM_RecomputeCommonAxis)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecomputeSplitBands)->Unit(benchmark::kMicrosecond);

}  // namespace
