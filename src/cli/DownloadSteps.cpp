#include "cli/DownloadSteps.h"

#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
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

// The engine's last message, which says why its download failed.
std::string LastMessage(const DownloadParts& parts, const std::string& otherwise) {
  return parts.messages.empty() ? otherwise : TerminalText(parts.messages.back());
}

DownloadResult Failed(const std::string& message) {
  Fail(message);
  DownloadResult failed;
  failed.failure = message;
  return failed;
}

}  // namespace

DownloadResult DownloadAndSave(DownloadParts& parts, const DownloadRequest& request) {
  if (!ReadConfiguration(parts)) return Failed("Failed to read the logger's configuration.");
  LoggerSession& session = parts.session;
  if (!session.Operations().Download().Start(session.GetEngine(),
                                             request.manual ? LogChoice::Manual : LogChoice::Auto)) {
    return Failed("This logger cannot download now.");
  }
  // Chosen once: the mass-storage logger's download ends on its own worker.
  const DownloadEnd& end = session.LastDownloadEnd();
  parts.runUntil([&end] { return end.finished; }, DownloadLimit);
  if (!end.finished) return Failed("The download did not finish.");
  DownloadResult result;
  result.finished = true;
  result.saved = end.finish.saved;
  result.complete = end.complete;
  if (end.finish.saved) result.path = end.finish.path;
  result.readings = session.State().ReadingCount;
  // The engine has already shown why a download failed or is incomplete.
  if (!end.finish.saved && !end.succeeded) {
    SetExitStatus(ExitFailed);
    result.failure = LastMessage(parts, "The download failed.");
  } else if (!end.complete) {
    SetExitStatus(end.finish.saved ? ExitIncomplete : ExitFailed);
    if (!end.finish.saved) result.failure = LastMessage(parts, "The download failed.");
  }
  return result;
}

void RunDownload(DownloadParts& parts, const DownloadRequest& request) {
  const DownloadResult result = DownloadAndSave(parts, request);
  if (!result.finished) return;
  if (request.json) {
    nlohmann::json out{{"readings", result.readings},
                       {"path", result.saved ? nlohmann::json(result.path.string()) : nullptr},
                       {"complete", result.complete}};
    std::cout << out.dump(2) << '\n';
  } else {
    if (result.saved) std::cout << result.path.string() << '\n';
    std::cout << result.readings << " readings\n";
  }
}

}  // namespace tarvin::cli
