// The archive: cataloguing the largest download, and one logger's history
// over a year of such downloads (12, each overlapping the one before by half).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "FullDownloadFile.h"
#include "core/archive/Archive.h"

namespace tarvin {
namespace {

// Times cataloguing one full download into an empty archive, and reading back one logger's history
// from twelve. Both benchmarks write their record files and databases under Folder(). The history
// benchmark deletes that folder when it ends, so it has to stay registered last.
constexpr int Downloads = 12;

std::filesystem::path Folder() {
  // Made on the first call only: a call after the folder is deleted returns the path without
  // creating it again. The process id keeps simultaneous runs apart.
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("tarvin-bench-archive-" + std::to_string(::getpid()));
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

std::filesystem::path WriteDownload(int index, std::int64_t startMinute) {
  const auto file = Folder() / ("download-" + std::to_string(index) + ".trvd");
  WriteFullDownload(file, startMinute);
  return file;
}

void RemoveArchive(const std::filesystem::path& archive) {
  // SQLite keeps its write-ahead log and shared memory beside the database, so they go with it.
  // Removing a file that does not exist is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(archive.string() + suffix);
}

void BM_CatalogueFullDownload(benchmark::State& bench) {
  const std::filesystem::path file = WriteDownload(0, 0);
  const std::filesystem::path archivePath = Folder() / "catalogue.sqlite";
  for (auto _ : bench) {
    bench.PauseTiming();
    // Untimed, so each iteration catalogues the same file into an empty archive. The previous
    // iteration's Archive is already destroyed here, as it lives inside the loop body.
    RemoveArchive(archivePath);
    Result<Archive> archive = Archive::Open(archivePath);
    bench.ResumeTiming();
    const Result<CataloguedDownload> done = archive->Catalogue(file, RecordSource::Download);
    if (!done) bench.SkipWithError(done.error().c_str());
  }
  bench.counters["readings"] = static_cast<double>(MaxReadings);
  RemoveArchive(archivePath);
  std::filesystem::remove(file);
}
BENCHMARK(BM_CatalogueFullDownload)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_HistoryOfTwelveOverlappingDownloads(benchmark::State& bench) {
  const std::filesystem::path archivePath = Folder() / "history.sqlite";
  RemoveArchive(archivePath);
  Result<Archive> archive = Archive::Open(archivePath);
  // Each download starts 70,000 minutes after the one before: download 0 covers minutes 0 to
  // 139,999, download 1 minutes 70,000 to 209,999.
  for (int d = 0; d < Downloads; ++d) {
    const Result<CataloguedDownload> done =
        archive->Catalogue(WriteDownload(d, static_cast<std::int64_t>(d) * MaxReadings / 2), RecordSource::Download);
    if (!done) bench.SkipWithError(done.error().c_str());
  }
  std::size_t readings = 0;
  for (auto _ : bench) {
    const Result<LoggerHistory> history = archive->History("BENCH00001");
    if (!history) bench.SkipWithError(history.error().c_str());
    readings = history->readings.size();
    benchmark::DoNotOptimize(history->readings.data());
  }
  bench.counters["readings"] = static_cast<double>(readings);
  std::filesystem::remove_all(Folder());
}
BENCHMARK(BM_HistoryOfTwelveOverlappingDownloads)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tarvin
