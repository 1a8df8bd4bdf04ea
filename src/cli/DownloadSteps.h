#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/logger/LoggerSession.h"

namespace tarvin::cli {

// What a download runs on, whether it talks to a logger or replays a dump.
struct DownloadParts {
  LoggerSession& session;
  // Runs the session until done() holds, the logger is gone or `limit`
  // passed; true when done() held.
  std::function<bool(const std::function<bool()>& done, std::chrono::seconds limit)> runUntil;
  // The messages the session has shown, latest last.
  const std::vector<std::string>& messages;
};

struct DownloadRequest {
  bool manual = false;
  bool json = false;
};

// How a download ended, as its exit status tells it.
struct DownloadResult {
  // The download ran to its end (possibly with nothing to save).
  bool finished = false;
  bool saved = false;
  // Nothing is known to be missing.
  bool complete = false;
  std::filesystem::path path;
  std::int32_t readings = 0;
  // Why it failed, as standard error said it; empty when it did not.
  std::string failure;
};

// On a connected engine: reads the configuration where the family has one and
// downloads; sets the exit status (0 complete, 2 saved but incomplete, 1
// failed). Messages go to standard error; nothing is printed on standard output.
DownloadResult DownloadAndSave(DownloadParts& parts, const DownloadRequest& request);

// DownloadAndSave, then the saved path and reading count (or JSON).
void RunDownload(DownloadParts& parts, const DownloadRequest& request);

}  // namespace tarvin::cli
