// tarvin-cli collect as the service runs it: a process of its own against
// tarvin-sim serving a full eight-channel logger (140,000 readings) on a
// pseudo-terminal, with a profile that makes the PDF report, the workbook
// and the statistics. The iteration time is the whole run, from starting the
// program to its exit. Counters, in seconds: each action as the collect's
// JSON times it (`ms` per action), and `download` (connect, download, save
// and read back: `download_ms`); `<name>_share` is its part of the whole
// run. The workbook is written beside the PDF report, so shares add up to
// more than the whole.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "core/state/LoggerState.h"
#include "support/HandWrittenRecords.h"
#include "support/RunCli.h"
#include "support/SimulatorProgram.h"

namespace {

using namespace tarvin;
using Clock = std::chrono::steady_clock;

constexpr const char* Profile = R"(actions = ["pdf", "xlsx", "stats"]
)";

void BM_Collect140kBy8PdfXlsxStats(benchmark::State& bench) {
  // Device type 80: a Cedar-Octo, eight channels.
  testing::SimulatorProgram logger({"--type", "80", "--ident-length", "22", "--serial", "BENCH00008", "--readings",
                                    std::to_string(MaxReadings)});
  if (logger.Port().empty()) {
    bench.SkipWithError("tarvin-sim did not start");
    return;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tarvin-bench-collect-" + std::to_string(::getpid()));
  nlohmann::json summary;
  double whole = 0.0;
  for (auto _ : bench) {
    // Each run saves into a data folder of its own, as a first collect would.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    testing::WriteFile(folder / "collect.toml", Profile);
    const auto start = Clock::now();
    const testing::CliRun run = testing::RunCli(
        folder, {"collect", "--port", logger.Port(), "--profile", (folder / "collect.toml").string(), "--json",
                 "--settings", (folder / "tarvin.ini").string(), "--data-folder", (folder / "data").string()});
    whole = std::chrono::duration<double>(Clock::now() - start).count();
    bench.SetIterationTime(whole);
    summary = nlohmann::json::parse(run.out, nullptr, false);
    if (run.status != 0 || summary.is_discarded() || summary["readings"] != MaxReadings) {
      bench.SkipWithError(("collect failed: " + run.err.substr(0, 500)).c_str());
      break;
    }
  }
  for (const nlohmann::json& action : summary["actions"]) {
    if (action["ok"] != true) bench.SkipWithError(("action failed: " + action.dump()).c_str());
    const double seconds = action["ms"].get<double>() / 1000.0;
    const std::string name = action["name"];
    bench.counters[name + "_s"] = seconds;
    bench.counters[name + "_share"] = seconds / whole;
  }
  const double download = summary["download_ms"].get<double>() / 1000.0;
  bench.counters["download_s"] = download;
  bench.counters["download_share"] = download / whole;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_Collect140kBy8PdfXlsxStats)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
