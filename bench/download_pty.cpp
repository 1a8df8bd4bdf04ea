// Whole downloads of 140,000 readings from a simulated logger over a
// pseudo-terminal through the real serial code and the session engine: from
// the download request to FinishDownload (the record file saved).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/link/PseudoTerminal.h"
#include "core/state/LoggerState.h"
#include "support/EngineOnReaderThread.h"
#include "sim/ServedLogger.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadingsServer.h"

namespace {

using namespace tarvin;

// Connects to the served logger and runs one download per iteration:
// `download` waits for it to end and returns the bytes it moved (0: failed,
// with the benchmark marked).
void RunDownloads(benchmark::State& st, const ServedLogger& logger,
                  const std::function<std::int64_t(EngineOnPort&)>& download) {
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
        if (!connected || !rig.hooks.Download().Start(rig.engine, LogChoice::Auto)) {
          st.SkipWithError("the simulated logger is not connected");
          break;
        }
      }
      const std::int64_t moved = download(rig);
      if (moved == 0) break;
      bytes += moved;
    }
    st.SetBytesProcessed(bytes);
  }
  std::filesystem::remove_all(folder);
}

bool AllReadingsArrived(benchmark::State& st, EngineOnPort& rig) {
  std::lock_guard guard(rig.lock);
  if (rig.state->ReadingCount == static_cast<std::int32_t>(MaxReadings)) return true;
  st.SkipWithError("readings lost");
  return false;
}

void BM_PacketDownloadOverPty(benchmark::State& st) {
  SimulatedLogger::Model model;
  model.deviceType = 6;  // Willow, 14-byte records
  model.serial = "BENCH00001";
  ServedLogger logger(model, [](SimulatedLogger& served) {
    auto readings = std::make_shared<SimReadings>();
    FillDemoReadings(*readings, MaxReadings);
    ServeReadings(served, readings, ReadingsModelOf(served));
  });
  RunDownloads(st, logger, [&st](EngineOnPort& rig) -> std::int64_t {
    if (!rig.host.WaitFinished(std::chrono::seconds(120))) {
      st.SkipWithError("the download did not finish");
      return 0;
    }
    if (!AllReadingsArrived(st, rig)) return 0;
    // Every packet: 26 bytes of envelope and header, 14 bytes per record.
    std::lock_guard guard(rig.lock);
    return static_cast<std::int64_t>(rig.state->PacketTotal) * 26 + static_cast<std::int64_t>(MaxReadings) * 14;
  });
}
BENCHMARK(BM_PacketDownloadOverPty)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A log-query stream of 140,000 Larch readings written to the pseudo-terminal
// in pieces of range(0) bytes, one write each: 1 is a slow USB-serial adapter
// handing over single bytes, 512 a busy line. From the download request until
// the readings are decoded and saved; the stream's end is taken as soon as
// the last byte is in, not after the 2.6 s of silence the logger gives.
void BM_StreamDownloadOverPty(benchmark::State& st) {
  SimulatedLogger::Model model;
  model.deviceType = 74;  // Larch, 12-byte records
  model.identLength = 23;
  model.serial = "BENCH00002";
  std::size_t streamBytes = 0;
  const SimPieces pieces{static_cast<std::size_t>(st.range(0)), false, 1};
  ServedLogger logger(
      model,
      [&](SimulatedLogger& served) {
        auto readings = std::make_shared<SimReadings>();
        FillDemoReadings(*readings, MaxReadings);
        const SimLoggerModel readingsModel = ReadingsModelOf(served);
        ServeReadings(served, readings, readingsModel);
        SimSerial serial;
        std::copy_n(model.serial.begin(), serial.size(), serial.begin());
        const std::uint8_t start[] = {0x01};
        const SimBlocks stream = *readings->Answer(readingsModel, serial, ']', start);
        for (const auto& frame : stream) streamBytes += frame.size();
      },
      pieces);
  RunDownloads(st, logger, [&](EngineOnPort& rig) -> std::int64_t {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    bool arrived = false;
    while (!arrived && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      std::lock_guard guard(rig.lock);
      arrived = static_cast<std::size_t>(rig.state->DownloadByteCount) >= streamBytes;
    }
    {
      // Two ticks of timer 1: the first sees data arrived, the second ends the stream.
      std::lock_guard guard(rig.lock);
      rig.hooks.Download().OnTimer(rig.engine);
      rig.hooks.Download().OnTimer(rig.engine);
    }
    return AllReadingsArrived(st, rig) ? static_cast<std::int64_t>(streamBytes) : 0;
  });
}
BENCHMARK(BM_StreamDownloadOverPty)->Arg(512)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// What the writer alone costs: the same number of bytes written into a
// pseudo-terminal in pieces of range(0) bytes, one write each, while a reader
// drains the other side in large reads. No decoding, no session: the floor
// under the stream download above for that piece size.
void BM_PtyWritesAlone(benchmark::State& st) {
  constexpr std::size_t StreamBytes = MaxReadings * 12;  // the Larch stream's records
  PseudoTerminal pty;
  const int reader = pty.Open().ok() ? ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY) : -1;
  if (reader < 0) {
    st.SkipWithError("no pseudo-terminal");
    return;
  }
  const std::size_t piece = static_cast<std::size_t>(st.range(0));
  const std::vector<std::uint8_t> bytes(piece, 0x5A);
  for (auto _ : st) {
    std::thread drain([reader] {
      std::vector<std::uint8_t> buffer(1 << 16);
      std::size_t got = 0;
      while (got < StreamBytes) {
        const ssize_t n = ::read(reader, buffer.data(), buffer.size());
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
      }
    });
    for (std::size_t sent = 0; sent < StreamBytes;) {
      const std::size_t length = std::min(piece, StreamBytes - sent);
      const ssize_t n = ::write(pty.Master(), bytes.data(), length);
      if (n > 0) sent += static_cast<std::size_t>(n);
    }
    drain.join();
  }
  ::close(reader);
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * StreamBytes));
}
BENCHMARK(BM_PtyWritesAlone)->Arg(512)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
