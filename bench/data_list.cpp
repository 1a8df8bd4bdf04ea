// Filling the data list pane with a full logger (140,000 readings x 8
// channels) on the offscreen platform, and the one repaint that follows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTableView>
#include <memory>

#include "QtBenchmarkMain.h"

#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "gui/view/CDataListPane.h"

namespace {

using namespace tarvin;

const LoggerState& FullLogger() {
  static const auto state = [] {
    auto s = std::make_unique<LoggerState>();
    s->ChannelCount = 8;
    for (std::size_t c = 0; c < 8; ++c) {
      s->ChannelKinds[c] = 0;
      s->ChannelShown[c] = 1;
      s->Decimals[c] = 2;
      SetChannelUnits(*s, 0, c);
    }
    s->ReadingCount = static_cast<std::int32_t>(MaxReadings);
    for (std::size_t i = 0; i < MaxReadings; ++i) {
      const char stamp[] = "20240101120000";
      std::copy(stamp, stamp + TimeStampLength, s->ReadingTimes[i].begin());
      for (std::size_t c = 0; c < 8; ++c) s->ReadingValues[i][c] = static_cast<float>(i % 1000) / 10.0f + c;
    }
    RecomputeGraphStatistics(*s);
    return s;
  }();
  return *state;
}

// Argument 1 also repaints the list once after the fill.
void BM_FillDataList(benchmark::State& bench) {
  gui::CDataListPane pane(FullLogger());
  pane.resize(700, 900);
  pane.show();
  const bool repaint = bench.range(0) != 0;
  for (auto _ : bench) {
    pane.FillDataList();
    if (repaint) pane.Table()->viewport()->repaint();
    benchmark::DoNotOptimize(pane.Model().rowCount());
  }
}

}  // namespace

BENCHMARK(BM_FillDataList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

int main(int argc, char** argv) { return tarvin::bench::RunWithApplication<QApplication>(argc, argv); }
