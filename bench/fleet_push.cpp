// Pushing the largest download (140,000 readings x 8 channels, 1.12 million
// values) to a PostgreSQL cluster made for the run, with fsync on as a real
// server has it; a push again when nothing is new; and what the server
// keeps per value, for the README's figures.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FullDownloadFile.h"
#include "core/archive/Archive.h"
#include "outlets/postgres/FleetPush.h"
#include "support/PostgresServer.h"

namespace tarvin {
namespace {

using testing::PostgresServer;

struct Fixture {
  Fixture() : server("") {
    ::setenv("PGPASSFILE", server.PasswordFile().c_str(), 1);
    ::unsetenv("PGPASSWORD");
    WriteFullDownload(folder.path() / "full.trvd", 0);
    archive.emplace(std::move(Archive::Open(folder.path() / "archive.sqlite").value()));
    (void)archive->Catalogue(folder.path() / "full.trvd", RecordSource::Download);
  }
  // The server and the archive as before the first push.
  void Forget() {
    (void)server.Query("DROP TABLE IF EXISTS readings, statistics, channels, downloads, loggers, tarvin_schema");
    (void)archive->Database().Execute("DELETE FROM pushes");
  }
  outlets::PushReport Push() { return outlets::PushArchive(*archive, server.Uri(), "bench"); }

  TempFolder folder;
  PostgresServer server;
  std::optional<Archive> archive;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void Check(benchmark::State& bench, const outlets::PushReport& report, std::size_t downloads) {
  if (!report.failure.empty()) bench.SkipWithError(report.failure.c_str());
  if (report.downloads.size() != downloads) bench.SkipWithError("an unexpected number of downloads went");
}

void BM_PushFullDownload(benchmark::State& bench) {
  Fixture& f = Shared();
  if (!f.server.ok()) return bench.SkipWithError(PostgresServer::MissingText().c_str());
  for (auto _ : bench) {
    bench.PauseTiming();
    f.Forget();
    bench.ResumeTiming();
    Check(bench, f.Push(), 1);
  }
  // What the server keeps: rows and bytes with the indexes, per value.
  const double rows = std::stod(f.server.Query("SELECT count(*) FROM readings"));
  const double table = std::stod(f.server.Query("SELECT pg_table_size('readings')"));
  const double indexes = std::stod(f.server.Query("SELECT pg_indexes_size('readings')"));
  bench.counters["values"] = rows;
  bench.counters["table_bytes_per_value"] = table / rows;
  bench.counters["index_bytes_per_value"] = indexes / rows;
}
BENCHMARK(BM_PushFullDownload)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PushAgainWithNothingNew(benchmark::State& bench) {
  Fixture& f = Shared();
  if (!f.server.ok()) return bench.SkipWithError(PostgresServer::MissingText().c_str());
  f.Forget();
  Check(bench, f.Push(), 1);
  for (auto _ : bench) Check(bench, f.Push(), 0);
}
BENCHMARK(BM_PushAgainWithNothingNew)->Unit(benchmark::kMillisecond)->Iterations(10);

// Another site with the same download: the server has it, no reading goes.
void BM_PushADownloadTheServerHas(benchmark::State& bench) {
  Fixture& f = Shared();
  if (!f.server.ok()) return bench.SkipWithError(PostgresServer::MissingText().c_str());
  f.Forget();
  Check(bench, f.Push(), 1);
  for (auto _ : bench) {
    bench.PauseTiming();
    (void)f.archive->Database().Execute("DELETE FROM pushes");
    bench.ResumeTiming();
    Check(bench, f.Push(), 1);
  }
}
BENCHMARK(BM_PushADownloadTheServerHas)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tarvin
