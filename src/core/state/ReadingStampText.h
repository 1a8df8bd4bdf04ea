#pragma once
#include <cstdint>
#include <string>

#include "core/state/LoggerState.h"

namespace tarvin {

// Reading `index`'s time stamp as its 14-digit local text; empty when there
// is no such reading.
inline std::string ReadingStampText(const LoggerState& state, std::int32_t index) {
  if (index < 0 || index >= state.ReadingCount) return {};
  return std::string(state.ReadingTimes[static_cast<std::size_t>(index)].data(), TimeStampLength);
}

}  // namespace tarvin
