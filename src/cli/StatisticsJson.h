#pragma once
#include <nlohmann/json.hpp>

#include "core/view/ReadingStatistics.h"

namespace tarvin {
struct LoggerState;
struct RecordAttestations;
}

namespace tarvin::cli {

// The statistics of the readings in `state` as `stats --json` prints them;
// `limitsSource` says where their limits came from ("file", "options", ...).
// Each excursion tells who acknowledged it, when and why, from `attestations`
// (null when it holds none, or none are given).
nlohmann::ordered_json StatisticsJson(const LoggerState& state, const ReadingStatistics& stats,
                                      const char* limitsSource, const RecordAttestations* attestations = nullptr);

}  // namespace tarvin::cli
