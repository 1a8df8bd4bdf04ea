#pragma once
#include <array>
#include <optional>

#include "core/state/ChannelLimits.h"
#include "core/state/GraphStatistics.h"
#include "core/state/Limits.h"

namespace tarvin {

struct LoggerState;

// The graph statistics of the readings in view with each value axis widened,
// in its display mode's rounding, until the alarm limits of the channels it
// carries lie on it: a limit beyond the readings is still drawn. Axes without
// such a limit are as computed.
GraphStatistics AxesShowingLimits(const LoggerState& state,
                                  const std::array<std::optional<ChannelLimits>, MaxChannels>& limits);

}  // namespace tarvin
