#pragma once
#include <QColor>
#include <QPointF>

class QPainter;

namespace tarvin::render {

// A line that leaves `from` level, turns at x = turnX to run up or down to
// to.y, and turns again to run level to `to`: the lead from a curve's end to
// its legend box. It is drawn `width` pixels wide, with flat ends and square
// corners, and every pixel it covers is blended once. The painter's own
// stroke of such a line spans hundreds of rows, which the raster engine
// hands to its thread pool at a cost several times that of the line.
void DrawElbowLine(QPainter& painter, const QPointF& from, double turnX, const QPointF& to, double width,
                   const QColor& color);

}  // namespace tarvin::render
