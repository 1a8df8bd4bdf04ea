#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/state/ChannelLimits.h"
#include "core/state/Limits.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::cli {

using LimitSet = std::array<std::optional<ChannelLimits>, MaxChannels>;

// The alarm limits a command counts or draws with, and where they came from:
// "options" (--limits), "file" (those the logger held when the file was
// taken) or "none".
struct ChosenLimits {
  LimitSet limits{};
  const char* source = "none";
};

// Limits given as CH=LOW:HIGH (channel from 1) win; otherwise the file's own.
// A malformed text, a channel the file does not have or a low limit above the
// high one fails with the program's message printed, and gives none.
std::optional<ChosenLimits> ChooseLimits(const std::vector<std::string>& texts, const LoggerState& state);

}  // namespace tarvin::cli
