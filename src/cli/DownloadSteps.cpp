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
  Engine& engine = parts.session.GetEngine();
  if (FindConfigCodec(engine.Families(), engine.State().LoggerFamily) == nullptr) return true;
  parts.session.StartConfigurationRead();
  Scheduler& scheduler = engine.GetScheduler();
  return parts.runUntil([&scheduler] { return !scheduler.IsTimerRunning(TimerId::Reply); }, ExchangeLimit) &&
         engine.Connected();
}

}  // namespace

void RunDownload(DownloadParts& parts, const DownloadRequest& request) {
  if (!ReadConfiguration(parts)) {
    Fail("Failed to read the logger's configuration.");
    return;
  }
  LoggerSession& session = parts.session;
  if (!session.Operations().Download().Start(session.GetEngine(),
                                             request.manual ? LogChoice::Manual : LogChoice::Auto)) {
    Fail("This logger cannot download now.");
    return;
  }
  const LoggerState& s = session.State();
  // Chosen once: the mass-storage logger's download ends on its own worker.
  const DownloadEnd& end = session.LastDownloadEnd();
  parts.runUntil([&end] { return end.finished; }, DownloadLimit);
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
