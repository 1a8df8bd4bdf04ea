#pragma once
#include <vector>

#include "core/state/ChannelLimits.h"
#include "core/view/OutsideRuns.h"
#include "render/ChannelCurve.h"

class QPainter;

namespace tarvin::render {

// Shades the columns of `runs` (readings of `channel` outside its limits),
// from the first reading out to the first back in, in a light tint of the
// channel's colour over the plot's rows (scale.plotBottom - scale.height ..
// plotBottom). Runs closer than a pixel are shaded as one.
void ShadeExcursions(QPainter& painter, const GraphArea& area, const std::vector<OutsideRun>& runs, int channel,
                     const ReadingXs& xs, const ValueScale& scale);

// Draws the low and high limits as dashed lines in the channel's colour
// across the plot from `left` to `right`; a limit off the scale is left out.
void DrawLimitLines(QPainter& painter, const GraphArea& area, int channel, const ChannelLimits& limits,
                    const ValueScale& scale, double left, double right);

struct GraphPass;

// Both marks of a shown channel whose limits the options hold, over the plot
// from `left` to `right`; nothing for other channels.
void DrawChannelLimitMarks(GraphPass& pass, int channel, const ReadingXs& xs, const ValueScale& scale, double left,
                           double right);

}  // namespace tarvin::render
