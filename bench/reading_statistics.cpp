// The statistics pane's figures (spread, mean kinetic temperature, excursions,
// gaps) over a full logger: 140,000 readings of 8 temperature channels.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/state/LoggerState.h"
#include "core/view/ReadingStatistics.h"
#include "core/view/RecomputeGraphStatistics.h"

namespace {

std::unique_ptr<tarvin::LoggerState> FullState() {
  auto state = std::make_unique<tarvin::LoggerState>();
  state->ChannelCount = tarvin::MaxChannels;
  state->ReadingCount = static_cast<std::int32_t>(tarvin::MaxReadings);
  for (std::size_t i = 0; i < tarvin::MaxReadings; ++i) {
    const std::size_t minute = i % 1440;
    char stamp[16];
    std::snprintf(stamp, sizeof stamp, "2024%02zu%02zu%02zu%02zu00", 1 + i / 1440 / 28 % 12, 1 + i / 1440 % 28,
                  minute / 60, minute % 60);
    std::copy_n(stamp, tarvin::TimeStampLength, state->ReadingTimes[i].begin());
    for (std::size_t c = 0; c < tarvin::MaxChannels; ++c) {
      // One decimal, as loggers report: neighbours often repeat.
      state->ReadingValues[i][c] =
          std::round(50.0f + 60.0f * std::sin(static_cast<float>(i) * 0.0003f + static_cast<float>(c))) / 10.0f;
    }
  }
  // As loading does: the stamps' seconds are kept beside the readings.
  RecomputeGraphStatistics(*state);
  return state;
}

void BM_ReadingStatistics(benchmark::State& run) {
  const auto state = FullState();
  tarvin::StatisticsOptions options;
  for (std::size_t c = 0; c < tarvin::MaxChannels; ++c) options.limits[c] = tarvin::ChannelLimits{2, 8};
  for (auto _ : run) {
    benchmark::DoNotOptimize(tarvin::ComputeReadingStatistics(*state, options));
  }
  run.SetItemsProcessed(run.iterations() * static_cast<std::int64_t>(tarvin::MaxReadings));
}

BENCHMARK(BM_ReadingStatistics)->Unit(benchmark::kMillisecond);

}  // namespace
