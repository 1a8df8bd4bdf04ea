#pragma once
#include <array>
#include <optional>
#include <string>

#include "core/state/ChannelLimits.h"
#include "core/state/Limits.h"

namespace tarvin {

class PaneModel;

// The alarm limits a setup pane shows, channel by channel: whatever field
// and scale a family keeps them in, its pane shows them in the channel's
// unit. A channel without both limit items shown, or whose texts are not
// numbers with low < high, has none.
std::array<std::optional<ChannelLimits>, MaxChannels> LimitsShownIn(const PaneModel& model, std::size_t channels);

// The message refusing a write whose pane shows a channel's low limit above
// its high one, naming the first such channel; empty when there is none.
// Equal limits pass: 0 and 0 is how a logger leaves a channel unset.
std::string CrossedLimitsProblem(const PaneModel& model, std::size_t channels);

}  // namespace tarvin
