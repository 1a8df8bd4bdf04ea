#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/DownloadSteps.h"
#include "cli/LimitsOption.h"
#include "core/collect/CollectProfile.h"
#include "core/view/ReadingStatistics.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::cli {

struct CommonOptions;

// A download as the actions after it see it: the record file read back from
// disk (never the readings still in memory), whether it holds exactly what
// was downloaded, and its statistics under the profile's or the file's limits.
struct CollectedRecord {
  DownloadResult download;
  // Connecting, downloading, saving and reading back, in milliseconds.
  std::int64_t ms = 0;
  std::string serial;
  std::string model;
  // The saved record as read back; null when nothing was saved or it could
  // not be read.
  std::unique_ptr<LoggerState> saved;
  // The read-back file holds the readings downloaded, time for time and value
  // for value; otherwise `readBackProblem` says what differs.
  bool matchesDownload = false;
  std::string readBackProblem;
  ChosenLimits limits;
  ReadingStatistics statistics;
  // The statistics as `stats --json` gives them; null without a record.
  nlohmann::ordered_json statisticsJson;
  // The PDF report once the pdf action made it (the mail attaches it).
  std::filesystem::path report;
};

// Reads the saved record back and compares it with `downloaded` (the state
// the download filled); the statistics use the profile's limits for this
// serial number, else the file's own.
CollectedRecord ReadBackRecord(const CommonOptions& common, const LoggerState& downloaded, DownloadResult download,
                               const CollectProfile& profile);

}  // namespace tarvin::cli
