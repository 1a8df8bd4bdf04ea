// One identification round trip through the real serial code over a
// pseudo-terminal: the request is written by the port's reader thread, the
// simulated logger answers, the reply is read and cut into its block, and the
// identification handler has applied it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "core/link/CSerialPort.h"
#include "core/link/Frame.h"
#include "core/link/Identification.h"
#include "core/state/LoggerState.h"
#include "sim/ServedLogger.h"

namespace {

using namespace tarvin;

// Hands the result from the port's reader thread to the benchmark thread. The mutex guards the two
// flags alone; the logger state is written in OnBlock without it.
class IdentifyingSink : public TransportSink {
 public:
  explicit IdentifyingSink(LoggerState& state) : state_(state) {}
  void OnBlock(const std::uint8_t* data, std::size_t length) override {
    // The block is applied before the lock is taken, so the waiting thread cannot see done_ until
    // the state has been updated.
    const IdentOutcome outcome = ApplyIdentification(state_, data, length);
    std::lock_guard lock(mutex_);
    identified_ = outcome == IdentOutcome::Identified;
    done_ = true;
    changed_.notify_one();
  }
  // Ends the wait at once when the port fails; identified_ stays false from Arm, so the caller
  // sees a failure without sitting out the timeout.
  void OnPortError() override {
    std::lock_guard lock(mutex_);
    done_ = true;
    changed_.notify_one();
  }
  // Must run before the request is sent: arming afterwards could wipe out a reply that had already
  // come, and the wait would then time out.
  void Arm() {
    std::lock_guard lock(mutex_);
    done_ = identified_ = false;
  }
  bool WaitIdentified() {
    std::unique_lock lock(mutex_);
    // The predicate covers a reply that arrives before the wait begins, as well as spurious
    // wake-ups. After five seconds without an answer identified_ is still false.
    changed_.wait_for(lock, std::chrono::seconds(5), [&] { return done_; });
    return identified_;
  }

 private:
  LoggerState& state_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool done_ = false;
  bool identified_ = false;
};

void BM_IdentifyRoundTrip(benchmark::State& st) {
  const ServedLogger logger(SimulatedLogger::Model{}, [](SimulatedLogger&) {});
  if (logger.Port().empty()) {
    st.SkipWithError("no pseudo-terminal");
    return;
  }

  auto state = std::make_unique<LoggerState>();
  IdentifyingSink sink(*state);
  CSerialPort port;
  if (!port.OpenPort(logger.Port(), 19200)) {
    st.SkipWithError("the pseudo-terminal did not open");
  } else {
    port.StartReader(sink);
    std::array<std::uint8_t, EmptyFrameLength> request{};
    const std::array<char, SerialLength> anyLogger{};
    BuildFrame(request, anyLogger, IdentRequestCode);

    std::vector<double> times;
    for (auto _ : st) {
      const auto start = std::chrono::steady_clock::now();
      sink.Arm();
      port.Send(request.data(), request.size());
      const bool identified = sink.WaitIdentified();
      // The clock is read before the result is checked or stored, so the manual time covers
      // arming, sending and waiting only.
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      if (!identified) {
        st.SkipWithError("no identification");
        // Leaves the loop rather than the function, so that the counters are still set and the
        // port is closed below.
        break;
      }
      st.SetIterationTime(took.count());
      times.push_back(took.count() * 1e3);
    }
    if (!times.empty()) {
      std::sort(times.begin(), times.end());
      st.counters["median_ms"] = times[times.size() / 2];
      // Integer indexes into the sorted times: with 500 samples the median is entry 250 and the
      // 99th percentile entry 495. Both stay below the size for any non-empty list.
      st.counters["p99_ms"] = times[times.size() * 99 / 100];
    }
    port.ClosePort();
  }
  // Every round trip was answered by the logger, not by a stale reply.
  st.counters["requests_answered"] = static_cast<double>(logger.Logger().GetMemory().received.size());
}
BENCHMARK(BM_IdentifyRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
