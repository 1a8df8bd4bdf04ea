// The receive path on its own: a log-query stream of 140,000 Larch readings
// handed to the block assembler and the session engine in pieces of range(0)
// bytes, in process and on the virtual clock, from the download request to
// the record file saved. 1 is a USB-serial adapter whose every read holds one
// byte, 512 a busy line. The pseudo-terminal benchmark adds the kernel and
// the writer, whose one-byte writes cost more than everything measured here.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/families/alder/AlderSettings.h"
#include "core/logger/LoggerSession.h"
#include "core/session/VirtualClock.h"
#include "core/state/LoggerState.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"
#include "sim/SimulatorTransport.h"

namespace {

using namespace tarvin;

const std::string Port = "/dev/ttySIM0";

struct ReceivingSession {
  explicit ReceivingSession(const std::filesystem::path& folder) {
    state->DataFolder = folder.string() + "/";
    SimulatedLogger::Model model;
    model.deviceType = 74;  // Larch, 12-byte records after the log query
    model.identLength = 23;
    model.serial = "BENCH00003";
    logger = std::make_unique<SimulatedLogger>(model);
    transport.AttachLogger(Port, *logger);
  }

  bool Connect() {
    engine.Connect();
    if (!clock.RunUntil([this] { return engine.Connected() && state->DeviceState == RunStateStandby; }, 60000)) {
      return false;
    }
    clock.Advance(3000);  // the reads that follow connecting
    auto readings = std::make_shared<SimReadings>();
    FillDemoReadings(*readings, MaxReadings);
    ServeReadings(*logger, readings,
                  {state->LoggerFamily, state->DeviceTypeCode, state->ChannelCount, AlderSettings::Of(*state).Model});
    return true;
  }

  bool Download() {
    if (!hooks.Download().Start(engine, LogChoice::Auto)) return false;
    return clock.RunUntil([this] { return hooks.Download().LastEnd().finished; }, 600000) &&
           state->ReadingCount == static_cast<std::int32_t>(MaxReadings);
  }

  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  VirtualClock clock;
  SimulatorTransport transport{clock};
  Host host;
  FixedPortSource ports{{Port}};
  LoggerSession session{*state, transport, clock, host, ports, {.operations = true}};
  Engine& engine = session.GetEngine();
  OperationHooks& hooks = session.Operations();
  std::unique_ptr<SimulatedLogger> logger;
};

void BM_StreamReceivedInPieces(benchmark::State& st) {
  const auto folder = std::filesystem::temp_directory_path() / ("tarvin-bench-receive-" + std::to_string(::getpid()));
  {
    ReceivingSession session(folder);
    if (!session.Connect()) st.SkipWithError("the simulated logger did not connect");
    session.transport.SetPieces({static_cast<std::size_t>(st.range(0)), false, 1});
    for (auto _ : st) {
      if (!session.Download()) {
        st.SkipWithError("readings lost");
        break;
      }
    }
    st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) * session.state->DownloadByteCount);
    st.counters["stream_bytes"] = session.state->DownloadByteCount;
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StreamReceivedInPieces)->Arg(512)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
