// Record file writing and reading at full size (140,000 readings x 8 channels),
// against reading the same file's bytes into a buffer. The allocation counter
// shows that neither side allocates per reading.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>

#include "FullEightChannels.h"
#include "core/base/FileBytes.h"
#include "core/crypto/InstallationKey.h"
#include "core/records/RecordFileReader.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/LoggerState.h"

namespace {

// Counts calls of the replaced operator new across the whole process, setup included, and is never
// decremented. A benchmark therefore saves its value just before its loop and reports the
// difference.
std::atomic<long> allocations{0};

}  // namespace

// GCC takes the replaced operators for a mismatched pair once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  // Relaxed order is enough: no increment may be lost, but the counter guards no other memory.
  allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would be taken for exhausted memory and throw, so a request
  // for zero bytes asks for one.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Both forms must release with free, because the memory came from malloc.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace tarvin {
namespace {

std::unique_ptr<LoggerState> FullState() {
  auto state = FullEightChannels();
  for (std::size_t i = 0; i < MaxReadings; ++i) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "2024%02zu%02zu%02zu%02zu%02zu", 1 + i / 86400 % 12, 1 + i / 3600 % 28,
                  i / 3600 % 24, i / 60 % 60, i % 60);
    std::copy_n(stamp, TimeStampLength, state->ReadingTimes[i].begin());
    // The value climbs by 0.01 per reading, restarts every 1000 readings and is offset by the
    // channel: i = 1234 and c = 3 give 20 + 2.34 + 3 = 25.34.
    for (std::size_t c = 0; c < MaxChannels; ++c) state->ReadingValues[i][c] = 20.0f + 0.01f * static_cast<float>(i % 1000) + static_cast<float>(c);
  }
  return state;
}

// One fixed path shared by the writer, the readers and SetBytes. Each reading benchmark writes the
// file itself first, so it can run alone under a filter.
std::filesystem::path BenchFile() { return std::filesystem::temp_directory_path() / "tarvin-bench-records_io.trvd"; }

void CountAllocations(benchmark::State& bench, long before) {
  // kAvgIterations divides the difference by the iteration count: 300 allocations in 100
  // iterations show as 3.
  bench.counters["allocations"] =
      benchmark::Counter(static_cast<double>(allocations.load() - before), benchmark::Counter::kAvgIterations);
}

void SetBytes(benchmark::State& bench) {
  // The size is taken from disk after the loop, so the file must exist by then; file_size throws
  // otherwise. The encoding benchmarks work in memory and do not call this.
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(BenchFile())));
}

void BM_RecordFileWriter(benchmark::State& bench) {
  auto state = FullState();
  const long before = allocations.load();
  for (auto _ : bench) benchmark::DoNotOptimize(RecordFileWriter(*state, BenchFile()));
  CountAllocations(bench, before);
  SetBytes(bench);
}

void BM_EncodeRecordFile(benchmark::State& bench) {
  auto state = FullState();
  // Declared outside the loop, so capacity left by one pass can serve the next.
  std::string bytes;
  const long before = allocations.load();
  for (auto _ : bench) {
    benchmark::DoNotOptimize(EncodeRecordFile(*state, RecordLayout::Current, bytes));
    benchmark::ClobberMemory();
  }
  CountAllocations(bench, before);
}

// Encoding with the metadata trailer, unsealed (0) and sealed with an
// installation key (1): the difference is what sealing adds to a save.
void BM_EncodeWithTrailer(benchmark::State& bench) {
  auto state = FullState();
  state->FileMetadata = RecordMetadata{};
  state->FileMetadata->downloadedAt = "20240305141500";
  const auto keyFolder = std::filesystem::temp_directory_path() / "tarvin-bench-records_io-key";
  std::shared_ptr<const InstallationKey> key;
  if (bench.range(0) == 1) {
    auto made = InstallationKey::OpenOrCreate(keyFolder);
    if (!made) return bench.SkipWithError(made.error().c_str());
    key = made.value();
  }
  // Holds a raw pointer, so `key` has to outlive the loop. For argument 0 no key was made and the
  // pointer is null.
  const Provenance provenance{.fromLogger = true, .sealKey = key.get()};
  std::string bytes;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(EncodeRecordFile(*state, RecordLayout::Current, bytes, provenance));
    benchmark::ClobberMemory();
  }
  std::filesystem::remove_all(keyFolder);
}

void BM_ReadFileBytes(benchmark::State& bench) {
  auto state = FullState();
  RecordFileWriter(*state, BenchFile());
  std::string bytes;
  const long before = allocations.load();
  for (auto _ : bench) {
    // A new string for each pass, so that no pass reads into a buffer an earlier one has already
    // grown.
    std::string fresh;
    benchmark::DoNotOptimize(ReadFileBytes(BenchFile(), std::size_t{64} << 20, fresh));
    benchmark::DoNotOptimize(fresh.data());
  }
  CountAllocations(bench, before);
  SetBytes(bench);
}

void BM_RecordFileReader(benchmark::State& bench) {
  auto state = FullState();
  RecordFileWriter(*state, BenchFile());
  const long before = allocations.load();
  // The reader is given no path, only the state that the writer was just called with.
  for (auto _ : bench) benchmark::DoNotOptimize(RecordFileReader(*state, false).ok());
  CountAllocations(bench, before);
  SetBytes(bench);
}

// The same load without the statistics (the document's File Open defers them).
void BM_LoadRecordDocument(benchmark::State& bench) {
  auto state = FullState();
  RecordFileWriter(*state, BenchFile());
  const long before = allocations.load();
  for (auto _ : bench) benchmark::DoNotOptimize(LoadRecordDocument(*state, BenchFile()).ok());
  CountAllocations(bench, before);
  SetBytes(bench);
}

BENCHMARK(BM_RecordFileWriter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeRecordFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeWithTrailer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadFileBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordFileReader)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRecordDocument)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tarvin
