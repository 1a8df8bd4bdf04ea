#pragma once
#include <QString>
#include <array>
#include <cstdint>

#include "render/GraphArea.h"
#include "render/GraphGeometry.h"

class QPainter;
class QFont;

namespace tarvin::render {

// The parts every layout shares: white ground, stripes, grid, axes with their
// arrows, ticks and labels.

// White ground, six alternating stripes from plot top to bottom, a vertical
// grid line at the right edge of each stripe and `gridLines` horizontal ones
// at areaTop + j x rowUnit.
void DrawPlotGround(QPainter& painter, const GraphArea& area, const PlotGeometry& plot, int gridLines);

// A value axis at x from `axisTop` down to the plot bottom, its arrow tip at
// axisTop; ticks at rowUnit / 3 from the plot top, every third one major and
// labelled top - k x step. Right-hand axes tick and label to the right.
struct ValueAxis {
  double x = 0.0;
  double axisTop = 0.0;
  std::int32_t top = 0;
  std::int32_t step = 0;
  bool rightHand = false;
};
void DrawValueAxis(QPainter& painter, const GraphArea& area, const PlotGeometry& plot, const ValueAxis& axis,
                   const QFont& font);

// The time axis along the plot bottom from plot left to axisEnd with its
// arrow; 25 ticks at quarter columns, the seven major ones labelled with
// time above date in boxes `labelHeight` high.
struct TimeLabels {
  std::array<QString, 7> times;
  std::array<QString, 7> dates;
};
void DrawTimeAxis(QPainter& painter, const GraphArea& area, const PlotGeometry& plot, double axisEnd,
                  double labelHeight, const TimeLabels& labels, const QFont& font);

// Text in a box, as the layout places every caption.
void DrawBoxText(QPainter& painter, double x, double y, double width, double height, int flags,
                 const QString& text);

}  // namespace tarvin::render
