// A whole packet download of 140,000 readings from a simulated logger over a
// pseudo-terminal through the real serial code and the session engine: from
// the download request to FinishDownload (the record file saved).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

#include "core/link/CSerialPort.h"
#include "core/link/PseudoTerminal.h"
#include "core/operations/OperationHooks.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"
#include "sim/EngineOnReaderThread.h"
#include "sim/PtyLoggerServer.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"

namespace {

using namespace tarvin;

void BM_PacketDownloadOverPty(benchmark::State& st) {
  PseudoTerminal pty;
  std::string error;
  if (!pty.Open(error)) {
    st.SkipWithError(error.c_str());
    return;
  }
  SimulatedLogger::Model model;
  model.deviceType = 6;  // Willow, 14-byte records
  model.serial = "BENCH00001";
  SimulatedLogger logger(model);
  auto readings = std::make_shared<SimReadings>();
  FillDemoReadings(*readings, MaxReadings);
  ServeReadings(logger, readings, ReadingsModelOf(logger));
  PtyLoggerServer server(logger, pty.Master());
  std::thread serving([&] { server.Run(error); });

  const auto folder = std::filesystem::temp_directory_path() / ("tarvin-bench-" + std::to_string(::getpid()));
  auto state = std::make_unique<LoggerState>();
  state->DataFolder = folder.string() + "/";
  std::mutex engineLock;
  CSerialPort serial;
  LockingTransport transport(serial, engineLock);
  TimersThatNeverFire timers;
  DownloadWaitingHost host;
  SinglePortSource ports(pty.SlavePath());
  Engine engine(*state, transport, timers, host, ports);
  OperationHooks hooks;
  engine.SetDownloadHooks(&hooks);
  const bool connected = ConnectUnderLock(engine, engineLock, std::chrono::seconds(5));
  std::int64_t bytes = 0;
  for (auto _ : st) {
    host.Rearm();
    {
      std::lock_guard guard(engineLock);
      if (!connected || !hooks.Download().Start(engine, WillowLogChoice::Auto)) {
        st.SkipWithError("the simulated logger is not connected");
        break;
      }
    }
    if (!host.WaitFinished(std::chrono::seconds(120))) {
      st.SkipWithError("the download did not finish");
      break;
    }
    std::lock_guard guard(engineLock);
    if (state->ReadingCount != static_cast<std::int32_t>(MaxReadings)) st.SkipWithError("readings lost");
    // Every packet: 26 bytes of envelope and header, 14 bytes per record.
    bytes += static_cast<std::int64_t>(state->PacketTotal) * 26 + static_cast<std::int64_t>(MaxReadings) * 14;
  }
  st.SetBytesProcessed(bytes);
  serial.ClosePort();
  server.Stop();
  serving.join();
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PacketDownloadOverPty)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
