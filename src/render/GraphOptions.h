#pragma once
#include <array>
#include <optional>
#include <vector>

#include "core/state/ChannelLimits.h"
#include "core/state/Limits.h"
#include "render/GraphOverlay.h"

namespace tarvin::render {

// The user's choices of how the graph is drawn, beyond the readings.
struct GraphOptions {
  // The time axis labelled at seven equal divisions of the span rather than
  // at round clock times.
  bool equalTimeLabels = false;
  // Alarm limits per channel, in the channel's unit: drawn as dashed lines,
  // and the readings outside them shaded.
  std::array<std::optional<ChannelLimits>, MaxChannels> limits{};
  // Other record files whose curves are laid over, in lighter shades.
  std::vector<GraphOverlay> overlays;
};

}  // namespace tarvin::render
