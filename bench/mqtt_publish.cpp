// Realtime publish latency: from a sample of eight channels handed to the
// publisher to the broker's acknowledgement of every state message, on a
// Mosquitto broker started for the run, as installed (0) and with
// set_tcp_nodelay (1): without it the broker holds each acknowledgement but
// the first back until the client's delayed ACK, about 40 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <vector>

#include "outlets/mqtt/LivePublisher.h"
#include "support/MosquittoBroker.h"

namespace tarvin {
namespace {

outlets::LiveLogger EightChannels() {
  outlets::LiveLogger logger;
  logger.serial = logger.topicSerial = "BENCH00001";
  for (int c = 1; c <= 8; ++c) logger.channels.push_back({c, "Channel " + std::to_string(c), "°C", "temperature"});
  return logger;
}

void BM_PublishSampleToBroker(benchmark::State& bench) {
  if (!testing::MosquittoBroker::Installed()) return bench.SkipWithError(testing::MosquittoBroker::MissingText().c_str());
  testing::MosquittoBroker broker(bench.range(0) == 0 ? "allow_anonymous true\n"
                                                     : "allow_anonymous true\nset_tcp_nodelay true\n");
  if (!broker.Start()) return bench.SkipWithError("the broker did not start");
  outlets::MqttTarget target;
  target.host = "127.0.0.1";
  target.port = broker.Port();
  // The link the publisher keeps; Flush waits for the acknowledgements.
  outlets::MqttLink link(target, "bench", {}, {});
  const outlets::LiveLogger logger = EightChannels();
  if (!link.Flush(std::chrono::seconds(5))) return bench.SkipWithError("no connection to the broker");
  std::vector<double> latencies;
  std::array<float, 8> values{};
  std::int64_t utc = 1704067200;
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    for (const outlets::LiveChannel& channel : logger.channels) {
      values[static_cast<std::size_t>(channel.index - 1)] += 0.1f;
      link.Retain(outlets::StateTopic("tarvin", logger, channel.index),
                  outlets::StatePayload(utc, values[static_cast<std::size_t>(channel.index - 1)], channel.unit));
    }
    if (!link.Flush(std::chrono::seconds(5))) return bench.SkipWithError("the broker did not acknowledge");
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    bench.SetIterationTime(took.count());
    latencies.push_back(took.count() * 1000.0);
    ++utc;
  }
  std::sort(latencies.begin(), latencies.end());
  bench.counters["median_ms"] = latencies[latencies.size() / 2];
  bench.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
}
BENCHMARK(BM_PublishSampleToBroker)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(500);

}  // namespace
}  // namespace tarvin
