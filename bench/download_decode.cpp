// Decoding a whole download held in memory: a stream of packets of 140,000
// readings (14-byte records, about 2 MiB) through the packet-stream decoder
// and the record layout, time stamps and values included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

#include "core/families/FamilyTable.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"
#include "sim/SimDemoReadings.h"
#include "sim/SimReadings.h"

namespace {

using namespace tarvin;

// A gas meter (device type 71) that streams 14-byte Larch-table records
// after the log query.
std::unique_ptr<LoggerState> StreamHoldingMaxReadings() {
  auto state = std::make_unique<LoggerState>();
  state->LoggerFamily = Family::Gas;
  state->DeviceTypeCode = 71;
  state->ChannelCount = 3;
  SimReadings readings;
  FillDemoReadings(readings, MaxReadings);
  const SimLoggerModel model{Family::Gas, 71, 3, 0};
  const SimSerial serial{'B', 'E', 'N', 'C', 'H', '0', '0', '0', '0', '1'};
  const SimBlocks packets = SimPackets(serial, '^', LogRecordFormat(model), readings.logs);
  std::size_t at = 0;
  for (const auto& packet : packets) {
    std::copy(packet.begin(), packet.end(), state->DownloadBuffer.begin() + static_cast<std::ptrdiff_t>(at));
    at += packet.size();
  }
  state->DownloadByteCount = static_cast<std::int32_t>(at);
  return state;
}

void BM_DecodeStreamOf140000Readings(benchmark::State& st) {
  auto state = StreamHoldingMaxReadings();
  const StreamEnding* ending = DownloadPlanFor(Families(), *state)->ending;
  for (auto _ : st) {
    state->ReadingCount = 0;
    const DecodeOutcome outcome = ending->decode(*state);
    benchmark::DoNotOptimize(outcome);
    if (state->ReadingCount != static_cast<std::int32_t>(MaxReadings)) st.SkipWithError("readings lost");
  }
  st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations()) * state->DownloadByteCount);
  st.counters["stream_bytes"] = state->DownloadByteCount;
  st.counters["readings"] = state->ReadingCount;
}
BENCHMARK(BM_DecodeStreamOf140000Readings)->Unit(benchmark::kMillisecond);

}  // namespace
