/*
 * Reduces a polyline to the pixels a thick pen would cover. Joining points records the y range the
 * bare line reaches in each half pixel column; the pen's thickness is added only when the columns
 * are read out as row spans, which are then painted. Points must therefore be joined before
 * filling, and filling leaves the recorded ranges as they are.
 */
#include "render/CurveSpans.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

#include "render/RasterFill.h"

namespace tarvin::render {
namespace {

// Beyond this distance outside the drawn rows a y only needs to stay outside.
constexpr float RowSlack = 16.0f;

}  // namespace

// Cells reach past the drawn columns because a line just outside still touches the edge with its
// pen: columns 0 to 9 at thickness 2 get a margin of 2, so cellOrigin_ is -4 and there are 28
// cells. The y bounds read firstRow_ and lastRow_, which must stay declared before them.
CurveSpans::CurveSpans(int firstColumn, int lastColumn, int firstRow, int lastRow, double thickness)
    : firstColumn_(firstColumn),
      lastColumn_(std::max(firstColumn, lastColumn)),
      firstRow_(firstRow),
      lastRow_(std::max(firstRow, lastRow)),
      half_(std::max(0.5, thickness / 2.0)),
      lowestY_(static_cast<float>(firstRow_) - RowSlack),
      highestY_(static_cast<float>(lastRow_) + RowSlack) {
  const int margin = static_cast<int>(std::ceil(half_)) + 1;
  cellOrigin_ = 2 * (firstColumn_ - margin);
  cells_.resize(static_cast<std::size_t>(2 * (lastColumn_ - firstColumn_ + 1 + 2 * margin)));
}

void CurveSpans::MoveTo(double x, double y) {
  hasPoint_ = std::isfinite(x) && std::isfinite(y);
  // Sends the next LineTo through Segment even within the same half column. Its shortcut widens a
  // range without testing for empty, so a y of 50 in an untouched cell would give 1 to 50.
  lastCell_ = std::numeric_limits<int>::min();
  x_ = x;
  y_ = y;
}

void CurveSpans::Extend(int cell, float y) {
  y = std::clamp(y, lowestY_, highestY_);
  Range& range = cells_[static_cast<std::size_t>(cell)];
  if (range.low > range.high) {
    range.low = range.high = y;
    return;
  }
  range.low = std::min(range.low, y);
  range.high = std::max(range.high, y);
}

void CurveSpans::Segment(double x0, double y0, double x1, double y1) {
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const int count = static_cast<int>(cells_.size());
  const double lowX = cellOrigin_ / 2.0;
  // Just short of the end, so that rounding down finds the last cell and not the one past it.
  const double highX = (cellOrigin_ + count) / 2.0 - 1e-9;
  if (x1 < lowX || x0 > highX) return;
  if (x1 - x0 < 1e-12) {
    const int cell = static_cast<int>(std::floor(2.0 * x0)) - cellOrigin_;
    Extend(cell, static_cast<float>(y0));
    Extend(cell, static_cast<float>(y1));
    return;
  }
  const double slope = (y1 - y0) / (x1 - x0);
  const double xs = std::max(x0, lowX);
  const double xe = std::min(x1, highX);
  const int firstCell = static_cast<int>(std::floor(2.0 * xs)) - cellOrigin_;
  const int lastCell = static_cast<int>(std::floor(2.0 * xe)) - cellOrigin_;
  // The line is straight, so its y where it enters and leaves a cell bound the range: from (0, 0)
  // to (1, 10) the first two cells get 0 to 5 and 5 to 10.
  for (int cell = firstCell; cell <= lastCell; ++cell) {
    const double cellLeft = (cell + cellOrigin_) / 2.0;
    const double xa = std::max(xs, cellLeft);
    const double xb = std::min(xe, cellLeft + 0.5);
    Extend(cell, static_cast<float>(y0 + slope * (xa - x0)));
    Extend(cell, static_cast<float>(y0 + slope * (xb - x0)));
  }
}

std::vector<CurveSpans::Span> CurveSpans::Columns() const {
  std::vector<Span> spans(static_cast<std::size_t>(lastColumn_ - firstColumn_ + 1));
  for (int column = firstColumn_; column <= lastColumn_; ++column) {
    const double centre = column + 0.5;
    // The cells within half a pen of the column's centre: for column 5 and half_ 1 these are half
    // columns 9 to 12, x from 4.5 to 6.5.
    const int firstCell = static_cast<int>(std::floor(2.0 * (centre - half_))) - cellOrigin_;
    const int lastCell = static_cast<int>(std::ceil(2.0 * (centre + half_))) - 1 - cellOrigin_;
    float low = 1.0f;
    float high = 0.0f;
    for (int cell = std::max(firstCell, 0); cell <= lastCell && cell < static_cast<int>(cells_.size()); ++cell) {
      const Range& range = cells_[static_cast<std::size_t>(cell)];
      if (range.low > range.high) continue;
      if (low > high) {
        low = range.low;
        high = range.high;
      } else {
        low = std::min(low, range.low);
        high = std::max(high, range.high);
      }
    }
    if (low > high) continue;
    Span& span = spans[static_cast<std::size_t>(column - firstColumn_)];
    // A row counts when its centre is within half_ of the range: a level line at y = 10 with half_
    // 1 covers rows 9 and 10. Outside the drawn rows, first ends up above last and the span is
    // empty.
    span.first = std::max(firstRow_, static_cast<int>(std::ceil(low - half_ - 0.5)));
    span.last = std::min(lastRow_, static_cast<int>(std::floor(high + half_ - 0.5)));
  }
  return spans;
}

void CurveSpans::Fill(QPainter& painter, const QColor& color) const {
  const std::vector<Span> spans = Columns();
  if (QImage* image = WritableImage(painter)) {
    BlendColumns(*image, firstColumn_, spans, color);
    return;
  }
  // Any other device (printer, preview): runs of equal spans become one rectangle.
  std::size_t i = 0;
  while (i < spans.size()) {
    std::size_t j = i + 1;
    while (j < spans.size() && spans[j].first == spans[i].first && spans[j].last == spans[i].last) ++j;
    if (spans[i].first <= spans[i].last) {
      // Rectangles never overlap, so a translucent colour is not blended twice.
      painter.fillRect(QRect(firstColumn_ + static_cast<int>(i), spans[i].first, static_cast<int>(j - i),
                             spans[i].last - spans[i].first + 1),
                       color);
    }
    i = j;
  }
}

}  // namespace tarvin::render
