// Redrawing the graph of a full logger (140,000 readings x 8 channels) at
// 1920 x 1080 on the offscreen platform, in each layout.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <memory>

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "render/GraphRenderer.h"
#include "OffscreenApplication.h"

namespace {

using namespace tarvin;

std::unique_ptr<LoggerState> FullLogger(const std::vector<std::uint8_t>& kinds, bool combined) {
  auto state = std::make_unique<LoggerState>();
  state->ShowDewPoint = 1;
  state->ShowTHCombined = combined ? 1 : 0;
  state->ChannelCount = static_cast<std::uint32_t>(kinds.size());
  for (std::size_t c = 0; c < kinds.size(); ++c) {
    state->ChannelKinds[c] = kinds[c];
    state->ChannelShown[c] = 1;
    state->Decimals[c] = 1;
    SetChannelUnits(*state, kinds[c], c);
  }
  state->ReadingCount = static_cast<std::int32_t>(MaxReadings);
  for (std::size_t i = 0; i < MaxReadings; ++i) {
    // A reading every minute from 2024-01-01 00:00:00 (about 97 days).
    const long minutes = static_cast<long>(i);
    const long day = minutes / 1440;
    const int month = static_cast<int>(day / 28) + 1;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2024%02d%02ld%02ld%02ld00", month, day % 28 + 1, minutes / 60 % 24,
                  minutes % 60);
    std::copy(stamp, stamp + TimeStampLength, state->ReadingTimes[i].begin());
    for (std::size_t c = 0; c < kinds.size(); ++c) {
      state->ReadingValues[i][c] = static_cast<float>(20.0 + 5.0 * static_cast<double>(c) +
                                                      8.0 * std::sin(static_cast<double>(i) / 3000.0 + c) +
                                                      1.5 * std::sin(static_cast<double>(i) * 0.7));
    }
  }
  RecomputeGraphStatistics(*state);
  return state;
}

void Redraw(benchmark::State& bench, const LoggerState& state) {
  EnsureOffscreenApplication<QGuiApplication>();
  QImage image(1920, 1080, QImage::Format_RGB32);
  const render::GraphArea area{0, 0, 1920, 1080};
  for (auto _ : bench) {
    QPainter painter(&image);
    benchmark::DoNotOptimize(render::DrawGraph(painter, state, area));
  }
}

void BM_RedrawCommonAxis8Channels(benchmark::State& bench) {
  static const auto state = FullLogger({0, 0, 0, 0, 0, 0, 0, 0}, false);
  Redraw(bench, *state);
}
void BM_RedrawSplitBands8Channels(benchmark::State& bench) {
  static const auto state = FullLogger({0, 1, 2, 3, 4, 10, 11, 13}, false);
  Redraw(bench, *state);
}
void BM_RedrawThCombined(benchmark::State& bench) {
  static const auto state = FullLogger({0, 1, 7}, true);
  Redraw(bench, *state);
}

// The same graph with two readings: header, grid, axes and texts alone.
void BM_RedrawFrameOnly(benchmark::State& bench) {
  static const auto state = [] {
    auto s = FullLogger({0, 0, 0, 0, 0, 0, 0, 0}, false);
    s->ReadingCount = 2;
    return s;
  }();
  Redraw(bench, *state);
}

}  // namespace

BENCHMARK(BM_RedrawFrameOnly)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RedrawCommonAxis8Channels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RedrawSplitBands8Channels)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RedrawThCombined)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
