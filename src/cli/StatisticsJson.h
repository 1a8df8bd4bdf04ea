#pragma once
#include <nlohmann/json.hpp>

#include "core/view/ReadingStatistics.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::cli {

// The statistics of the readings in `state` as `stats --json` prints them;
// `limitsSource` says where their limits came from ("file", "options", ...).
nlohmann::ordered_json StatisticsJson(const LoggerState& state, const ReadingStatistics& stats,
                                      const char* limitsSource);

}  // namespace tarvin::cli
