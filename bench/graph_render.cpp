// Redrawing the graph of a full logger (140,000 readings x 8 channels) at
// 1920 x 1080 on the offscreen platform, in each layout: the whole set and a
// 10 % zoom drawn from scratch (also with alarm limits drawn and excursions
// shaded), the curves alone over the kept frame layer, and the frame alone.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "QtBenchmarkMain.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/state/ReadingEnvelope.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "core/view/ZoomToReadings.h"
#include "render/GraphFrameCache.h"
#include "render/GraphRenderer.h"

namespace {

using namespace tarvin;

enum Layout { Common, Bands, Combined };
enum Range { Whole, Zoom10 };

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

// The readings of one layout, whole or cut to the middle tenth as a zoom does.
const LoggerState& Readings(Layout layout, Range range) {
  static std::map<std::pair<Layout, Range>, std::unique_ptr<LoggerState>> made;
  auto& state = made[{layout, range}];
  if (!state) {
    switch (layout) {
      case Common:
        state = FullLogger({0, 0, 0, 0, 0, 0, 0, 0}, false);
        break;
      case Bands:
        state = FullLogger({0, 1, 2, 3, 4, 10, 11, 13}, false);
        break;
      case Combined:
        state = FullLogger({0, 1, 7}, true);
        break;
    }
    const int n = state->ReadingCount;
    if (range == Zoom10) ZoomToReadings(*state, n * 45 / 100, n * 55 / 100);
  }
  return *state;
}

// Header, grid, texts and curves drawn from scratch, as after a zoom or a resize.
void BM_Redraw(benchmark::State& bench) {
  const LoggerState& state = Readings(static_cast<Layout>(bench.range(0)), static_cast<Range>(bench.range(1)));
  QImage image(1920, 1080, QImage::Format_RGB32);
  const render::GraphArea area{0, 0, 1920, 1080};
  for (auto _ : bench) {
    QPainter painter(&image);
    benchmark::DoNotOptimize(render::DrawGraph(painter, state, area));
  }
}

// As BM_Redraw with alarm limits on every channel, 6 either side of its
// middle: the curves cross them thousands of times, so the shading has many
// runs to join and the dashed lines are drawn over them.
void BM_RedrawWithLimits(benchmark::State& bench) {
  const LoggerState& state = Readings(static_cast<Layout>(bench.range(0)), static_cast<Range>(bench.range(1)));
  render::GraphOptions options;
  for (std::size_t c = 0; c < state.ChannelCount; ++c) {
    const double middle = 20.0 + 5.0 * static_cast<double>(c);
    options.limits[c] = ChannelLimits{middle - 6.0, middle + 6.0};
  }
  QImage image(1920, 1080, QImage::Format_RGB32);
  const render::GraphArea area{0, 0, 1920, 1080};
  for (auto _ : bench) {
    QPainter painter(&image);
    benchmark::DoNotOptimize(render::DrawGraph(painter, state, area, nullptr, options));
  }
}

// The curves over the kept frame layer, as when only the curves change.
void BM_RedrawCurvesOverKeptFrame(benchmark::State& bench) {
  const LoggerState& state = Readings(static_cast<Layout>(bench.range(0)), static_cast<Range>(bench.range(1)));
  QImage image(1920, 1080, QImage::Format_RGB32);
  render::GraphFrameCache layers;
  layers.Draw(image, state, {});
  for (auto _ : bench) benchmark::DoNotOptimize(layers.Draw(image, state, {}).hits.plots.size());
}

// The frame layer alone: header, grounds, grid, axes and texts.
void BM_DrawFrameLayer(benchmark::State& bench) {
  const LoggerState& state = Readings(static_cast<Layout>(bench.range(0)), Whole);
  QImage image(1920, 1080, QImage::Format_RGB32);
  const render::GraphArea area{0, 0, 1920, 1080};
  for (auto _ : bench) {
    QPainter painter(&image);
    render::TextBoxes texts(QRectF(0, 0, 1920, 1080));
    render::PlotHits hits;
    render::DrawGraphFrame(painter, state, area, texts, hits, {});
    benchmark::DoNotOptimize(hits.plots.size());
  }
}

// The min/max envelope of a full logger built from scratch, as after a load;
// its memory against the readings' own.
void BM_BuildEnvelope(benchmark::State& bench) {
  const LoggerState& state = Readings(Common, Whole);
  ReadingEnvelope envelope;
  for (auto _ : bench) {
    envelope.Build(state.ReadingValues.data(), MaxReadings);
    benchmark::DoNotOptimize(envelope.Count());
  }
  bench.counters["memory_share"] =
      static_cast<double>(envelope.Bytes()) / static_cast<double>(MaxReadings * sizeof(ReadingRow));
}

void LayoutsAndRanges(benchmark::internal::Benchmark* b) {
  b->ArgNames({"layout", "zoom"});
  for (int layout : {Common, Bands, Combined}) {
    for (int range : {Whole, Zoom10}) b->Args({layout, range});
  }
}

}  // namespace

BENCHMARK(BM_Redraw)->Apply(LayoutsAndRanges)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RedrawWithLimits)->Apply(LayoutsAndRanges)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_RedrawCurvesOverKeptFrame)->Apply(LayoutsAndRanges)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_BuildEnvelope)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawFrameLayer)->ArgName("layout")->DenseRange(Common, Combined)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) { return tarvin::bench::RunWithApplication<QGuiApplication>(argc, argv); }
