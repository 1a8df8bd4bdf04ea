// A whole packet download of 140,000 readings from a simulated logger over a
// pseudo-terminal through the real serial code and the session engine: from
// the download request to FinishDownload (the record file saved).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "core/state/LoggerState.h"
#include "sim/EngineOnReaderThread.h"
#include "sim/ServedLogger.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"

namespace {

using namespace tarvin;

void BM_PacketDownloadOverPty(benchmark::State& st) {
  SimulatedLogger::Model model;
  model.deviceType = 6;  // Willow, 14-byte records
  model.serial = "BENCH00001";
  ServedLogger logger(model, [](SimulatedLogger& served) {
    auto readings = std::make_shared<SimReadings>();
    FillDemoReadings(*readings, MaxReadings);
    ServeReadings(served, readings, ReadingsModelOf(served));
  });
  if (logger.Port().empty()) {
    st.SkipWithError("no pseudo-terminal");
    return;
  }
  const auto folder = std::filesystem::temp_directory_path() / ("tarvin-bench-" + std::to_string(::getpid()));
  {
    EngineOnPort rig(logger.Port(), folder.string() + "/");
    const bool connected = rig.Connect(std::chrono::seconds(5));
    std::int64_t bytes = 0;
    for (auto _ : st) {
      rig.host.Rearm();
      {
        std::lock_guard guard(rig.lock);
        if (!connected || !rig.hooks.Download().Start(rig.engine, WillowLogChoice::Auto)) {
          st.SkipWithError("the simulated logger is not connected");
          break;
        }
      }
      if (!rig.host.WaitFinished(std::chrono::seconds(120))) {
        st.SkipWithError("the download did not finish");
        break;
      }
      std::lock_guard guard(rig.lock);
      const LoggerState& state = *rig.state;
      if (state.ReadingCount != static_cast<std::int32_t>(MaxReadings)) st.SkipWithError("readings lost");
      // Every packet: 26 bytes of envelope and header, 14 bytes per record.
      bytes += static_cast<std::int64_t>(state.PacketTotal) * 26 + static_cast<std::int64_t>(MaxReadings) * 14;
    }
    st.SetBytesProcessed(bytes);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PacketDownloadOverPty)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
