// Opening the window with a full record file (140,000 readings x 8 channels)
// named on the command line, from process start to the first painted frame of
// the graph, on the offscreen platform at 1920 x 1080. Each iteration starts
// this program again as a child that goes through the window program's own
// start; the child reports when each step ended:
//   qt_start    the application object and its platform
//   fonts       the font database, as the first text would load it
//   window      the main window with its panes and menus
//   load        the record file read into the readings
//   statistics  the statistics and the envelope of the readings
//   first_paint the graph painted and shown
// Each counter is the step's own time in milliseconds; the iteration time is
// the sum, measured from just before the child is started. `cpu` is the
// processor time the child used (user and system), which a busy machine
// stretches less than the steps' wall-clock times.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QTimer>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "FullEightChannels.h"
#include "core/link/CSerialPort.h"
#include "core/link/PortEnumeration.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/LoggerState.h"
#include "core/state/NewLoggerState.h"
#include "core/state/Settings.h"
#include "core/view/RecomputeGraphStatistics.h"
#include "gui/frame/CMainFrame.h"
#include "gui/frame/CommandIds.h"
#include "gui/view/CLoggerView.h"

extern char** environ;

namespace {

using namespace tarvin;

constexpr const char* ChildFlag = "--window-open-child";
constexpr std::array<const char*, 6> Steps = {"qt_start", "fonts", "window", "load", "statistics", "first_paint"};

std::int64_t NowNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::filesystem::path Scratch() { return std::filesystem::temp_directory_path() / "tarvin-bench-window_open"; }

// Written afresh by every run, so a file from an older build of the format
// never stands in for it.
std::filesystem::path FullFile() {
  const std::filesystem::path file = Scratch() / "full.trvd";
  std::filesystem::create_directories(Scratch());
  auto state = FullEightChannels();
  const std::string serial = "BENCH00003";
  std::copy_n(serial.begin(), std::min(serial.size(), state->SerialNumber.size()), state->SerialNumber.begin());
  for (std::size_t i = 0; i < MaxReadings; ++i) {
    // A reading every minute from 2024-01-01 (about 97 days).
    const std::size_t day = i / 1440;
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2024%02zu%02zu%02zu%02zu00", day / 28 + 1, day % 28 + 1, i / 60 % 24, i % 60);
    std::copy_n(stamp, TimeStampLength, state->ReadingTimes[i].begin());
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      state->ReadingValues[i][c] = static_cast<float>(20.0 + 5.0 * static_cast<double>(c) +
                                                      8.0 * std::sin(static_cast<double>(i) / 3000.0 + c) +
                                                      1.5 * std::sin(static_cast<double>(i) * 0.7));
    }
  }
  if (!StoreRecordDocument(*state, file)) {
    std::fprintf(stderr, "cannot write %s\n", file.c_str());
    return {};
  }
  // A file the window cannot read would stop the child at its message box.
  if (const Result<LoadedRecord> check = LoadRecordDocument(*state, file); !check.ok()) {
    std::fprintf(stderr, "%s: %s\n", file.c_str(), check.error().c_str());
    return {};
  }
  return file;
}

// The window program's start, step by step; prints when each step ended.
int RunChild(int argc, char** argv, const char* file) {
  std::array<std::int64_t, Steps.size()> ends{};
  QApplication app(argc, argv);
  ends[0] = NowNanoseconds();
  (void)QFontDatabase::families();
  (void)QFontMetrics(QApplication::font()).height();
  ends[1] = NowNanoseconds();

  OwnedLoggerState state = NewLoggerState();
  LoadSettings(*state, Scratch() / "settings");
  CSerialPort port;
  SystemPortSource ports;
  gui::CMainFrame frame(*state, port, ports);
  ends[2] = NowNanoseconds();
  frame.OpenDocument(QString::fromLocal8Bit(file));
  ends[3] = NowNanoseconds();
  RecomputeGraphStatistics(*state);
  state->RecomputePending = false;
  ends[4] = NowNanoseconds();

  frame.setGeometry(0, 0, 1920, 1080);
  frame.showMaximized();
  frame.RunCommand(gui::CommandId::FileList);
  // Once the graph's first paint has gone through, the frame is on screen.
  struct FirstPaint : QObject {
    std::int64_t* end;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint && *end == 0) {
        QTimer::singleShot(0, qApp, [this] {
          *end = NowNanoseconds();
          QApplication::quit();
        });
      }
      return false;
    }
  } watch;
  watch.end = &ends[5];
  frame.View().installEventFilter(&watch);
  QTimer::singleShot(30'000, qApp, &QApplication::quit);
  QApplication::exec();
  for (const std::int64_t end : ends) std::printf("%lld ", static_cast<long long>(end));
  std::printf("\n");
  return ends[5] != 0 ? 0 : 1;
}

struct ChildRun {
  std::array<std::int64_t, Steps.size()> ends{};  // all zero on failure
  double cpuMilliseconds = 0.0;
};

// Starts the child and returns when each step ended.
ChildRun RunOnce(const std::string& self, const std::string& file) {
  ChildRun run;
  std::array<std::int64_t, Steps.size()>& ends = run.ends;
  int out[2];
  if (pipe(out) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string flag = ChildFlag;
  std::string fileArgument = file;
  char* arguments[] = {const_cast<char*>(self.c_str()), flag.data(), fileArgument.data(), nullptr};
  pid_t child = 0;
  const int failed = posix_spawn(&child, self.c_str(), &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  if (failed != 0) {
    close(out[0]);
    return run;
  }
  std::string text;
  char buffer[256];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
  const auto milliseconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
  run.cpuMilliseconds = milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
  const char* cursor = text.c_str();
  for (std::int64_t& end : ends) {
    char* next = nullptr;
    end = std::strtoll(cursor, &next, 10);
    cursor = next;
  }
  return run;
}

void BM_OpenWindowWithFullFile(benchmark::State& bench) {
  const std::string file = FullFile().string();
  if (file.empty()) {
    bench.SkipWithError("the record file could not be written and read back");
    return;
  }
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::array<double, Steps.size()> totals{};
  double cpu = 0.0;
  for (auto _ : bench) {
    const std::int64_t start = NowNanoseconds();
    const ChildRun run = RunOnce(self, file);
    const std::array<std::int64_t, Steps.size()>& ends = run.ends;
    cpu += run.cpuMilliseconds;
    if (ends.back() == 0) {
      bench.SkipWithError("the child did not paint its window");
      return;
    }
    std::int64_t before = start;
    for (std::size_t step = 0; step < Steps.size(); ++step) {
      totals[step] += static_cast<double>(ends[step] - before) / 1e6;
      before = ends[step];
    }
    bench.SetIterationTime(static_cast<double>(ends.back() - start) / 1e9);
  }
  for (std::size_t step = 0; step < Steps.size(); ++step) {
    bench.counters[Steps[step]] = benchmark::Counter(totals[step], benchmark::Counter::kAvgIterations);
  }
  bench.counters["cpu"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_OpenWindowWithFullFile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == ChildFlag) {
    // The child never touches the user's own profile.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((Scratch() / "config").string()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return RunChild(argc, argv, argv[2]);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
