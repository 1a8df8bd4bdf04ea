#pragma once
#include "render/GraphArea.h"

class QPainter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// Draws the graph of the readings in view: header and the plot of the
// display mode the statistics chose. The window, the bitmap export and the
// printer all draw through here. Returns the plot rectangle; without
// readings nothing is drawn and the rectangle is all zero.
PlotRect DrawGraph(QPainter& painter, const LoggerState& state, const GraphArea& area);

// Whether DrawGraph paints every pixel of the area (there are readings and
// room for them); otherwise the caller shows the window's ground.
bool CoversArea(const LoggerState& state, const GraphArea& area);

}  // namespace tarvin::render
