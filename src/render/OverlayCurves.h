#pragma once
#include <vector>

#include "render/ChannelCurve.h"

namespace tarvin::render {

struct GraphPass;

// The lighter shade an overlaid file's channel is drawn in.
QColor OverlayColor(int channel);

// x of each reading of `overlay` on a plot where the readings in view lie at
// `xs`: placed by its time between the two readings in view around it, so
// the files line up on the time axis whichever way the plot spreads its
// readings. Readings outside the time span in view get no x (NaN), nor do
// any when the readings in view are not in time order.
ReadingXs OverlayReadingX(const LoggerState& inView, const ReadingXs& xs, const LoggerState& overlay);

// Whether any reading of `overlay` falls in the time span of the readings in
// view, so that some of its curve is drawn.
bool OverlayMeetsView(const LoggerState& inView, const LoggerState& overlay);

// The x of every overlay's readings on the plot, in the options' order.
std::vector<ReadingXs> OverlayXs(const GraphPass& pass, const ReadingXs& xs);

// Channel `channel` of every overlay that has it, in a lighter shade of the
// channel's colour, on `scale` and within its rows.
void DrawOverlayCurves(GraphPass& pass, const std::vector<ReadingXs>& overlayXs, int channel, const ValueScale& scale);

}  // namespace tarvin::render
