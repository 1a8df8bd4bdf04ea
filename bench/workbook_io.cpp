// Workbook export and import at full size (140,000 readings x 8 channels),
// and openpyxl in write-only mode writing the same sheet in the same run.
// Each is measured in a child process of its own, so the peak memory shown is
// that of the work alone (as a tarvin-cli run would have it).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/export/WorkbookExport.h"
#include "core/export/WorkbookImport.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// The process id keeps concurrent runs apart. Forked children inherit the finished path, so they
// work in the parent's folder. The two book paths are built from this one and must stay below it,
// since initialisation follows the order of definition.
const std::filesystem::path Folder = std::filesystem::temp_directory_path() / ("tarvin-bench-" + std::to_string(::getpid()));
const std::filesystem::path Book = Folder / "bench.xlsx";
const std::filesystem::path PythonBook = Folder / "openpyxl.xlsx";

// The defaults describe a failed run, which is what InChild returns when it gets no pipe.
struct ChildFigures {
  bool ok = false;
  double seconds = 0;
  double peakMiB = 0;
};

// Handed from the export benchmark to the openpyxl one for their ratio. It stays 0 if the export
// did not run and is -1 if it failed, and both suppress the ratio.
double exportSeconds = 0;

// Runs `work` in a child process; its own time and the child's peak resident size.
ChildFigures InChild(const std::function<bool()>& work) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    // The clock starts inside the child, so the cost of the fork is left out.
    const auto start = std::chrono::steady_clock::now();
    const bool ok = work();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A single double carries both results: zero or more is the time taken, -1 means that the work
    // failed.
    const double sent = ok ? seconds : -1;
    (void)!::write(pipeEnds[1], &sent, sizeof sent);
    ::_exit(0);
  }
  ::close(pipeEnds[1]);
  // If the child dies before writing, the read meets the end of the pipe and leaves this -1, which
  // counts as a failure. That end is only seen because the parent has closed its own writing end.
  double seconds = -1;
  (void)!::read(pipeEnds[0], &seconds, sizeof seconds);
  ::close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  // Linux gives ru_maxrss in KiB, so 204800 becomes 200 MiB.
  return {seconds >= 0, seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The whole program's time (start-up included) and peak, for another program.
ChildFigures RunProgram(const std::vector<std::string>& args) {
  // Started before the fork, unlike in InChild, so the new program's loading and start-up are
  // included.
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = ::fork();
  if (child == 0) {
    // The pointers refer to the strings in `args`, and execv needs the null entry to find the end.
    // If execv returns at all it has failed, and exit status 127 then makes `ok` false in the
    // parent.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, seconds, static_cast<double>(usage.ru_maxrss) / 1024.0};
}

std::unique_ptr<LoggerState> FullState() {
  auto state = std::make_unique<LoggerState>();
  state->DataFolder = Folder.string() + "/";
  std::memcpy(state->SerialNumber.data(), "TV00000001", 10);
  state->ChannelCount = MaxChannels;
  state->ReadingCount = static_cast<std::int32_t>(MaxReadings);
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    state->ChannelNames[c] = "Channel " + std::to_string(c + 1);
    state->UnitText[c] = "oC";
    state->Decimals[c] = 1;
  }
  for (std::size_t i = 0; i < MaxReadings; ++i) {
    const std::size_t minutes = i;
    char stamp[32];
    // One reading a minute in months of 28 days, so every date exists in the calendar. Reading
    // 1500 is one day and 60 minutes in, "20240102010000"; the last, 139999, is "20240414051900".
    std::snprintf(stamp, sizeof stamp, "2024%02zu%02zu%02zu%02zu00", 1 + minutes / (28 * 1440) % 12,
                  1 + minutes / 1440 % 28, minutes / 60 % 24, minutes % 60);
    std::memcpy(state->ReadingTimes[i].data(), stamp, TimeStampLength);
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      // Gives values from 20.0 to 119.9 in steps of a tenth, matching the one decimal set above.
      // Reading 1 of channel index 1 is 20 + 20 / 10 = 22.0.
      state->ReadingValues[i][c] = 20.0f + static_cast<float>((i * 7 + c * 13) % 1000) / 10.0f;
    }
  }
  return state;
}

// The benchmarks use manual time, so the figure measured for the child has to be passed on here;
// the parent's own clock is not used.
void Report(benchmark::State& state, const ChildFigures& figures) {
  if (!figures.ok) state.SkipWithError("the run failed");
  state.SetIterationTime(figures.seconds);
  state.counters["peak_MiB"] = figures.peakMiB;
}

void BM_ExportWorkbook(benchmark::State& state) {
  std::filesystem::create_directories(Folder);
  for (auto _ : state) {
    const ChildFigures figures = InChild([] {
      // Built inside the child, so the parent stays small and the forked process does not start
      // out with a full logger in its memory. Filling the state counts towards the time and the
      // peak.
      const auto readings = FullState();
      return ExportWorkbook(*readings, Book).ok();
    });
    exportSeconds = figures.seconds;
    Report(state, figures);
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(Book));
}
BENCHMARK(BM_ExportWorkbook)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Reads the workbook that the export benchmark left behind, so it depends on that one having run
// first.
void BM_ImportWorkbook(benchmark::State& state) {
  for (auto _ : state) {
    Report(state, InChild([] {
      auto readings = std::make_unique<LoggerState>();
      readings->DataFolder = Folder.string() + "/";
      // The count is compared as well, so an import that returns ok with too few readings is still
      // reported as failed.
      return ImportWorkbook(*readings, Book).ok() && readings->ReadingCount == static_cast<std::int32_t>(MaxReadings);
    }));
  }
}
BENCHMARK(BM_ImportWorkbook)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenpyxlWriteOnly(benchmark::State& state) {
  const std::string script = std::string(TARVIN_BENCH_DIR) + "/openpyxl_write_only.py";
  for (auto _ : state) {
    const ChildFigures figures = RunProgram({"/usr/bin/python3", script, PythonBook.string()});
    if (!figures.ok) {
      state.SkipWithError("python3-openpyxl is missing or the script failed");
      break;
    }
    Report(state, figures);
    // Above 1 means openpyxl took longer: 12 s against an export of 3 s gives 4.
    if (exportSeconds > 0) state.counters["times_export"] = figures.seconds / exportSeconds;
  }
  // Removes the exported workbook too, so this benchmark must stay registered last.
  std::filesystem::remove_all(Folder);
}
BENCHMARK(BM_OpenpyxlWriteOnly)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvin
