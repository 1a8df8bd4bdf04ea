// The audit trail: checking a trail of 100,000 entries, chain and signatures.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "core/archive/Archive.h"
#include "core/archive/AuditTrail.h"
#include "core/crypto/InstallationKey.h"

namespace tarvin {
namespace {

// Times the check of a complete audit trail. MadeTrail() signs and appends the entries once, and
// the benchmark reopens that archive and checks it with the public part of the same key. Writing
// the trail and opening the archive stay outside the timed loop.
constexpr int Entries = 100000;

// What the benchmark needs to find the trail again and check it: the folder holding the archive,
// and the key that signed the entries.
struct Trail {
  std::filesystem::path folder;
  std::shared_ptr<const InstallationKey> key;
};

// Written once: a config write's worth of details per entry.
const Trail& MadeTrail() {
  static const Trail trail = [] {
    Trail made;
    made.folder = std::filesystem::temp_directory_path() / ("tarvin-bench-audit-" + std::to_string(::getpid()));
    std::filesystem::remove_all(made.folder);
    std::filesystem::create_directories(made.folder);
    made.key = InstallationKey::OpenOrCreate(made.folder).value();
    Result<Archive> archive = Archive::Open(Archive::PathIn(made.folder.string() + "/"));
    (void)archive->Database().Execute("PRAGMA synchronous = OFF");
    for (int i = 0; i < Entries; ++i) {
      AuditEntry entry;
      // One second apart, so the times rise from 1700000000 to 1700099999.
      entry.time = 1700000000 + i;
      entry.user = "operator";
      entry.host = "pharmacy-pc";
      entry.version = "1.0.0";
      entry.serial = "TV00000001";
      entry.action = "config-write";
      entry.details = R"json({"changes":[{"item":"Sampling Interval(s)","old":"10","new":")json" +
                      std::to_string(i % 240) + R"json("}]})json";
      // A trail with an entry missing would fail the count check later, so the run stops here.
      if (!AppendAuditEntry(archive->Database(), *made.key, entry)) std::abort();
    }
    return made;
  }();
  return trail;
}

void BM_VerifyAuditTrail(benchmark::State& state) {
  const Trail& trail = MadeTrail();
  Result<Archive> archive = Archive::Open(Archive::PathIn(trail.folder.string() + "/"));
  for (auto _ : state) {
    Result<AuditVerdict> verdict = VerifyAuditTrail(archive->Database(), {trail.key->Public()});
    // The count is compared too, so that a check covering fewer entries cannot pass as a fast one.
    if (!verdict || verdict->broken || verdict->checked != Entries) state.SkipWithError("the trail did not verify");
    benchmark::DoNotOptimize(verdict);
  }
  // Three iterations give 300,000 items, so the reported rate is entries checked per second.
  state.SetItemsProcessed(state.iterations() * Entries);
}
BENCHMARK(BM_VerifyAuditTrail)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tarvin
