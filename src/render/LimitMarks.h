#pragma once
#include <vector>

#include "core/state/ChannelLimits.h"
#include "core/view/OutsideRuns.h"
#include "render/ChannelCurve.h"

class QPainter;

namespace tarvin::render {

// Draws the low and high limits as dashed lines in the channel's colour
// across the plot from `left` to `right`; a limit off the scale is left out.
void DrawLimitLines(QPainter& painter, const GraphArea& area, int channel, const ChannelLimits& limits,
                    const ValueScale& scale, double left, double right);

struct GraphPass;

// A channel drawn on a plot, on its scale.
struct ChannelOnPlot {
  int channel = 0;
  ValueScale scale;
};

// Both marks of every shown channel of `channels` whose limits the options
// hold, over one plot from `left` to `right`: the columns of the readings
// outside the limits, from the first reading out to the first back in, shaded
// in a light tint of the channel's colour over the plot's rows (runs closer
// than a pixel shaded as one), then the lines. Where the channels' shades
// overlap, their tints are laid as one, composed in channel order: each
// pixel is blended once however many channels are out there.
void DrawLimitMarks(GraphPass& pass, const std::vector<ChannelOnPlot>& channels, const ReadingXs& xs, double left,
                    double right);

}  // namespace tarvin::render
