#pragma once
#include <QGuiApplication>
#include <cstdint>
#include <memory>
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
};

// Runs `action`; its failure stops nothing and undoes nothing.
ActionReport RunCollectAction(CollectAction action, CollectRun& run);

// The report collect --json prints (and a webhook receives): the download,
// the statistics and the actions so far.
nlohmann::ordered_json CollectSummary(const CollectRun& run);

}  // namespace tarvin::cli
