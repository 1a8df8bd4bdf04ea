#include "cli/DownloadSteps.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "core/config/ConfigCodec.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {
namespace {

// A download of 140,000 readings at the slowest line speed takes minutes.
constexpr std::chrono::seconds DownloadLimit{1800};
constexpr std::chrono::seconds ExchangeLimit{30};

// The configuration gives the record file the logger's alarm limits (and the
// Alder records depend on its block variant), as the window reads it on
// connecting.
bool ReadConfiguration(DownloadParts& parts) {
  if (FindConfigCodec(parts.engine.Families(), parts.engine.State().LoggerFamily) == nullptr) return true;
  parts.engine.SetConfigHooks(&parts.config);
  parts.config.StartConfigurationRead(parts.engine);
  Scheduler& scheduler = parts.engine.GetScheduler();
  return parts.runUntil([&scheduler] { return !scheduler.IsTimerRunning(TimerId::Reply); }, ExchangeLimit) &&
         parts.engine.Connected();
}

}  // namespace

void RunDownload(DownloadParts& parts, const DownloadRequest& request) {
  if (!ReadConfiguration(parts)) {
    Fail("Failed to read the logger's configuration.");
    return;
  }
  LogDownload& download = parts.hooks.Download();
  if (!download.Start(parts.engine, request.manual ? WillowLogChoice::Manual : WillowLogChoice::Auto)) {
    Fail("This logger cannot download now.");
    return;
  }
  // The mass-storage logger's download ends on its own worker.
  const LoggerState& s = parts.engine.State();
  MassStorageSession* massStorage = s.MassStorageMode ? parts.massStorage : nullptr;
  const auto lastEnd = [&]() -> const DownloadEnd& {
    return massStorage != nullptr ? massStorage->LastEnd() : download.LastEnd();
  };
  parts.runUntil([&lastEnd] { return lastEnd().finished; }, DownloadLimit);
  const DownloadEnd& end = lastEnd();
  if (!end.finished) {
    Fail("The download did not finish.");
    return;
  }
  // The engine has already shown why a download failed or is incomplete.
  if (!end.finish.saved && !end.succeeded) {
    SetExitStatus(ExitFailed);
    return;
  }
  if (!end.complete) SetExitStatus(end.finish.saved ? ExitIncomplete : ExitFailed);
  const std::string path = end.finish.saved ? end.finish.path.string() : std::string();
  if (request.json) {
    nlohmann::json out{{"readings", s.ReadingCount},
                       {"path", end.finish.saved ? nlohmann::json(path) : nullptr},
                       {"complete", end.complete}};
    std::cout << out.dump(2) << '\n';
  } else {
    if (!path.empty()) std::cout << path << '\n';
    std::cout << s.ReadingCount << " readings\n";
  }
}

}  // namespace tarvin::cli
