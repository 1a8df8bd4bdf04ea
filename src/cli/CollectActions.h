#pragma once
#include <QGuiApplication>
#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/CollectedRecord.h"
#include "core/collect/CollectProfile.h"

namespace tarvin::cli {

class OperationSession;
struct CommonOptions;

// How one action went, as standard error and the JSON report it.
struct ActionReport {
  std::string name;
  bool ok = false;
  std::string detail;
  // How long it took, in milliseconds.
  std::int64_t ms = 0;
};

// What the actions after a download work with.
struct CollectRun {
  const CommonOptions& common;
  const CollectProfile& profile;
  // Still connected unless the logger went away.
  OperationSession& logger;
  CollectedRecord& record;
  // The actions that ran so far, in order.
  std::vector<ActionReport> reports;
  // Started by the first action that draws (the PDF report).
  std::unique_ptr<QGuiApplication> application;
  // The xlsx action, when it runs beside the PDF report.
  std::optional<std::future<ActionReport>> workbookAhead;
};

// Starts the xlsx action on a thread of its own when the profile makes the
// PDF report too: each takes seconds for a full logger, and both only read
// the saved record. Its report is taken in its turn, in the profile's order.
void StartWorkbookAhead(CollectRun& run);

// Runs `action`; its failure stops nothing and undoes nothing.
ActionReport RunCollectAction(CollectAction action, CollectRun& run);

// The report collect --json prints (and a webhook receives): the download,
// the statistics and the actions so far.
nlohmann::ordered_json CollectSummary(const CollectRun& run);

}  // namespace tarvin::cli
