#pragma once
#include <chrono>
#include <functional>

#include "core/logger/LoggerSession.h"

namespace tarvin::cli {

// What a download runs on, whether it talks to a logger or replays a dump.
struct DownloadParts {
  LoggerSession& session;
  // Runs the session until done() holds, the logger is gone or `limit`
  // passed; true when done() held.
  std::function<bool(const std::function<bool()>& done, std::chrono::seconds limit)> runUntil;
};

struct DownloadRequest {
  bool manual = false;
  bool json = false;
};

// On a connected engine: reads the configuration where the family has one,
// downloads, and prints the saved path and reading count (or JSON); sets the
// exit status (0 complete, 2 saved but incomplete, 1 failed).
void RunDownload(DownloadParts& parts, const DownloadRequest& request);

}  // namespace tarvin::cli
