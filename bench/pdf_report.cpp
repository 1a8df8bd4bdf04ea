// The PDF report of a full logger (140,000 readings x 8 channels), against
// reportlab writing the same table (bench/pdf_report_reportlab.py) in the
// same run. Counters: both times in seconds, reportlab's over ours, and both
// files' sizes.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "QtBenchmarkMain.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "render/report/PdfReport.h"

namespace {

using namespace tarvin;
using Clock = std::chrono::steady_clock;

// The readings pdf_report_reportlab.py writes: a minute apart, 28-day months.
std::unique_ptr<LoggerState> FullLogger(std::size_t channels) {
  auto state = std::make_unique<LoggerState>();
  state->ChannelCount = static_cast<std::uint32_t>(channels);
  for (std::size_t c = 0; c < channels; ++c) {
    state->ChannelShown[c] = 1;
    state->Decimals[c] = 1;
    SetChannelUnits(*state, 0, c);
    state->ChannelNames[c] = "CH" + std::to_string(c + 1);
  }
  state->ReadingCount = static_cast<std::int32_t>(MaxReadings);
  for (std::size_t i = 0; i < MaxReadings; ++i) {
    const long minutes = static_cast<long>(i);
    const long day = minutes / 1440;
    char stamp[32];
    // The month comes from whole blocks of 28 days, so day and month never leave their ranges. The
    // last reading, minute 139,999, falls on day 97 counted from 0 and becomes 20240414051900.
    std::snprintf(stamp, sizeof stamp, "2024%02ld%02ld%02ld%02ld00", day / 28 + 1, day % 28 + 1, minutes / 60 % 24,
                  minutes % 60);
    std::copy(stamp, stamp + TimeStampLength, state->ReadingTimes[i].begin());
    for (std::size_t c = 0; c < channels; ++c) {
      // A base 5 higher per channel, a slow wave of 8 and a quick ripple of 1.5: channel 0 stays
      // within 10.5 to 29.5, channel 7 within 45.5 to 64.5. The ripple makes neighbouring rows
      // differ.
      state->ReadingValues[i][c] = static_cast<float>(20.0 + 5.0 * static_cast<double>(c) +
                                                      8.0 * std::sin(static_cast<double>(i) / 3000.0 + c) +
                                                      1.5 * std::sin(static_cast<double>(i) * 0.7));
    }
  }
  // Comes last, because the statistics are worked out from the channel settings and readings
  // filled in above.
  RecomputeGraphStatistics(*state);
  return state;
}

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void BM_PdfReport140kBy8AgainstReportlab(benchmark::State& bench) {
  // Static, so the readings are built once even if the library enters this function again, and
  // never inside a timed stretch.
  static const auto state = FullLogger(8);
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  const std::filesystem::path ours = folder / "bench_pdf_report_tarvin.pdf";
  const std::filesystem::path theirs = folder / "bench_pdf_report_reportlab.pdf";
  double tarvin = 0.0;
  for (auto _ : bench) {
    const auto start = Clock::now();
    QString error;
    if (!render::WritePdfReport(*state, QString::fromStdString(ours.string()), error)) {
      bench.SkipWithError(error.toStdString().c_str());
      return;
    }
    // Keeps the time of the latest pass for the ratio below; with the single iteration registered,
    // that is one run of each writer.
    tarvin = Seconds(start);
    bench.SetIterationTime(tarvin);
  }
  // python3-reportlab belongs to Debian's own interpreter.
  const std::string command = std::string("/usr/bin/python3 '" TARVIN_BENCH_DIR "/pdf_report_reportlab.py' '") +
                              theirs.string() + "' " + std::to_string(MaxReadings) + " 8";
  const auto start = Clock::now();
  // The call waits for the script to end, so its time includes starting the interpreter and
  // loading its modules. A shell that cannot start and a script that fails both give a non-zero
  // result.
  if (std::system(command.c_str()) != 0) {
    bench.SkipWithError("reportlab did not write its table (is python3-reportlab installed?)");
    return;
  }
  const double reportlab = Seconds(start);
  bench.counters["tarvin_s"] = tarvin;
  bench.counters["reportlab_s"] = reportlab;
  // Above 1 means reportlab took longer: 12 s against 3 s gives 4.
  bench.counters["reportlab_over_tarvin"] = reportlab / tarvin;
  // The sizes have to be read before the files are removed below; a megabyte here is 1,000,000
  // bytes.
  bench.counters["tarvin_MB"] = static_cast<double>(std::filesystem::file_size(ours)) / 1e6;
  bench.counters["reportlab_MB"] = static_cast<double>(std::filesystem::file_size(theirs)) / 1e6;
  std::filesystem::remove(ours);
  std::filesystem::remove(theirs);
}
// Manual time keeps the reportlab run out of the reported figure, which is the report writer's
// alone; reportlab shows up in the counters only.
BENCHMARK(BM_PdfReport140kBy8AgainstReportlab)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

// Qt needs its application object before text can be drawn; no widgets are used, so
// QGuiApplication is enough.
int main(int argc, char** argv) { return tarvin::bench::RunWithApplication<QGuiApplication>(argc, argv); }
