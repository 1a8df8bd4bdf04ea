#include "render/ElbowLine.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/RasterFill.h"

namespace tarvin::render {
namespace {

// The pixels whose centres lie in (low, high], as the painter samples an
// aliased fill, among the first and last billion either side of zero: a
// reading far off the scale stays an int.
ColumnRows CentresIn(double low, double high) {
  const auto clamped = [](double edge) { return std::clamp(edge, -1e9, 1e9); };
  return ColumnRows{static_cast<int>(std::floor(clamped(low) + 0.5)),
                    static_cast<int>(std::floor(clamped(high) - 0.5))};
}

// A box of the line's outline.
struct Piece {
  ColumnRows columns;
  ColumnRows rows;
};

}  // namespace

void DrawElbowLine(QPainter& painter, const QPointF& from, double turnX, const QPointF& to, double width,
                   const QColor& color) {
  const bool rightward = from.x() <= turnX && turnX <= to.x();
  const bool finite = std::isfinite(from.x()) && std::isfinite(from.y()) && std::isfinite(turnX) &&
                      std::isfinite(to.x()) && std::isfinite(to.y()) && std::isfinite(width);
  QImage* image = WritableImage(painter);
  // A line that doubles back over itself is no single run per column, and
  // other devices take the painter's stroke of the same shape.
  if (image == nullptr || !rightward || !finite || width <= 0.0) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setPen(pen);
    painter.drawPolyline(QPolygonF({from, QPointF(turnX, from.y()), QPointF(turnX, to.y()), to}));
    painter.restore();
    return;
  }
  // The outline the painter's stroker makes: a box per part of the line
  // that has a length, and a square in the outer corner of each turn.
  const double half = width / 2.0;
  const bool across = from.x() < turnX;
  const bool upright = from.y() != to.y();
  const bool onward = turnX < to.x();
  const bool down = to.y() > from.y();
  std::vector<Piece> pieces;
  const auto add = [&](double left, double right, double top, double bottom) {
    pieces.push_back({CentresIn(left, right), CentresIn(top, bottom)});
  };
  if (across) add(from.x(), turnX, from.y() - half, from.y() + half);
  if (upright) add(turnX - half, turnX + half, std::min(from.y(), to.y()), std::max(from.y(), to.y()));
  if (across && upright) add(turnX, turnX + half, down ? from.y() - half : from.y(), down ? from.y() : from.y() + half);
  if (onward) add(turnX, to.x(), to.y() - half, to.y() + half);
  if (upright && onward) add(turnX - half, turnX, down ? to.y() : to.y() - half, down ? to.y() + half : to.y());
  // Only the image's own columns: far-off coordinates cost nothing. The
  // pieces of one column overlap or touch, so it covers one run of rows.
  std::vector<ColumnRows> rows(static_cast<std::size_t>(image->width()));
  for (const Piece& piece : pieces) {
    if (piece.rows.first > piece.rows.last) continue;
    for (int x = std::max(piece.columns.first, 0); x <= std::min(piece.columns.last, image->width() - 1); ++x) {
      ColumnRows& column = rows[static_cast<std::size_t>(x)];
      if (column.first > column.last) {
        column = piece.rows;
      } else {
        column = {std::min(column.first, piece.rows.first), std::max(column.last, piece.rows.last)};
      }
    }
  }
  BlendColumns(*image, 0, rows, color);
}

}  // namespace tarvin::render
