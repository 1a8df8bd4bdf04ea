#pragma once
#include <QRectF>
#include <vector>

#include "render/GraphArea.h"
#include "render/GraphOptions.h"
#include "render/TextBoxes.h"

class QPainter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// What one drawing placed: the plots the mouse answers in, and the boxes of
// every text drawn.
struct DrawnGraph {
  PlotHits hits;
  std::vector<DrawnText> texts;
};

// Draws the graph of the readings in view: header and the plot of the
// display mode the statistics chose. The window, the bitmap export and the
// printer all draw through here. Returns the plot rectangle (the last band's
// when there are several); without readings nothing is drawn and the
// rectangle is all zero.
PlotRect DrawGraph(QPainter& painter, const LoggerState& state, const GraphArea& area, DrawnGraph* drawn = nullptr,
                   const GraphOptions& options = {});

// The two layers DrawGraph draws one over the other. The frame (header,
// grounds, grid, axes, their texts) depends on the area, the statistics, the
// channels and the options, not on the curves; a window may keep it and draw
// only the curves again. Both need readings (CoversArea).
void DrawGraphFrame(QPainter& painter, const LoggerState& state, const GraphArea& area, TextBoxes& texts,
                    PlotHits& hits, const GraphOptions& options);
void DrawGraphCurves(QPainter& painter, const LoggerState& state, const GraphArea& area, TextBoxes& texts,
                     PlotHits& hits, const GraphOptions& options);

// Whether DrawGraph paints every pixel of the area (there are readings and
// room for them); otherwise the caller shows the window's ground.
bool CoversArea(const LoggerState& state, const GraphArea& area);

}  // namespace tarvin::render
