#pragma once
#include <optional>

#include "core/state/GraphStatistics.h"
#include "core/view/OutsideRuns.h"
#include "render/GraphArea.h"
#include "render/GraphGeometry.h"
#include "render/GraphOptions.h"
#include "render/PlotFrame.h"
#include "render/TextBoxes.h"

class QPainter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// One drawing of the graph as it goes through its two layers: the frame
// (header, grounds, grid, axes and their texts), which stays while only the
// curves change, and the curves with what hangs on them (the legend).
struct GraphPass {
  QPainter& painter;
  const GraphArea& area;
  const HeaderGeometry& header;
  const LoggerState& state;
  TextBoxes& texts;
  PlotHits& hits;
  const GraphOptions& options;
  // The statistics with the value axes widened to show the limits drawn.
  const GraphStatistics& axes;
  // The runs outside the limits of every channel, found once per drawing
  // when the first channel's limits are drawn.
  std::optional<ChannelOutsideRuns> outsideRuns{};
};

// The plot below the header in each display mode.
void DrawCommonAxisFrame(GraphPass& pass);
void DrawCommonAxisCurves(GraphPass& pass);
void DrawSplitBandsFrame(GraphPass& pass);
void DrawSplitBandsCurves(GraphPass& pass);
void DrawThCombinedFrame(GraphPass& pass);
void DrawThCombinedCurves(GraphPass& pass);

// The time axis of a whole-area plot whose readings are spread evenly by
// index, with its labels at round clock times, or at the seven equal
// divisions from readings k x n / 6 - 1 (0 when negative) when the options
// ask for those; records the plot for the mouse.
void DrawIndexedTimeAxis(GraphPass& pass, const PlotGeometry& plot, const QFont& axisFont);

}  // namespace tarvin::render
