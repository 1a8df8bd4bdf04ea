#pragma once
#include <QString>
#include <cstdint>
#include <vector>

#include "render/GraphArea.h"
#include "render/GraphGeometry.h"
#include "render/TextBoxes.h"
#include "render/TimeAxisLabels.h"

class QPainter;
class QFont;

namespace tarvin::render {

// The parts every layout shares: white ground, stripes, grid, axes with their
// arrows, ticks and labels.

// White ground, six alternating stripes from plot top to bottom, `gridLines`
// horizontal grid lines at areaTop + j x rowUnit and, with `stripeGrid`, a
// vertical one at the right edge of each stripe (where the time labels at
// equal divisions are; round clock labels get theirs from DrawTimeAxis).
void DrawPlotGround(QPainter& painter, const GraphArea& area, const PlotGeometry& plot, int gridLines,
                    bool stripeGrid);

// A value axis at x from `axisTop` down to the plot bottom, its arrow tip at
// axisTop; ticks at rowUnit / 3 from the plot top, every third one major and
// labelled top - k x step (every other label, or fewer, when they would touch).
// Right-hand axes tick and label to the right.
struct ValueAxis {
  double x = 0.0;
  double axisTop = 0.0;
  std::int32_t top = 0;
  std::int32_t step = 0;
  bool rightHand = false;
};
void DrawValueAxis(QPainter& painter, TextBoxes& texts, const GraphArea& area, const PlotGeometry& plot,
                   const ValueAxis& axis, const QFont& font);

// The font of the time labels: `font`, made smaller when two lines of it do
// not fit between the tick ends and `spaceBottom`.
QFont TimeLabelFont(const QFont& font, const GraphArea& area, const PlotGeometry& plot, double spaceBottom);

// The time axis along the plot bottom from plot left to axisEnd with its
// arrow, and the labels with time above date. With `quarterTicks` it has 25
// ticks at quarter columns, every fourth one long; otherwise one long tick
// per label and a vertical grid line over the plot above it.
void DrawTimeAxis(QPainter& painter, TextBoxes& texts, const GraphArea& area, const PlotGeometry& plot,
                  double axisEnd, const std::vector<TimeLabel>& labels, bool quarterTicks, const QFont& font);

}  // namespace tarvin::render
