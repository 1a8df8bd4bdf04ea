#include "cli/StampJson.h"

#include "core/state/LoggerState.h"

namespace tarvin::cli {

nlohmann::ordered_json StampOrNull(const LoggerState& state, std::int32_t index) {
  if (index < 0 || index >= state.ReadingCount) return nullptr;
  const TimeStamp& stamp = state.ReadingTimes[static_cast<std::size_t>(index)];
  return std::string(stamp.data(), stamp.size());
}

}  // namespace tarvin::cli
