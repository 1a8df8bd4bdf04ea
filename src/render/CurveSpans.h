#pragma once
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "render/RasterFill.h"

class QColor;
class QPainter;

namespace tarvin::render {

// The pixels a polyline covers when drawn with a pen `thickness` pixels wide,
// kept as one row span per pixel column. Tens of thousands of readings then
// cost one short vertical fill per column instead of one stroked segment each,
// which the raster engine cannot do in a frame for wide pens.
class CurveSpans {
 public:
  using Span = ColumnRows;

  // Columns firstColumn..lastColumn and rows firstRow..lastRow may be covered.
  CurveSpans(int firstColumn, int lastColumn, int firstRow, int lastRow, double thickness);

  // Starts a new piece of the line without drawing.
  void MoveTo(double x, double y);
  // Joins the current point to (x, y). Points that are not finite break the line.
  // Inline: it runs once per reading.
  void LineTo(double x, double y);
  // Whether joining a point at x would only widen the current point's half
  // column (the line is unbroken and x falls in that column).
  bool InCurrentHalfColumn(double x) const {
    const double offset = 2.0 * x - cellOrigin_;
    return hasPoint_ && offset >= 0.0 && offset < static_cast<double>(cells_.size()) &&
           static_cast<int>(offset) == lastCell_;
  }
  // The x where the current point's half column ends.
  double CurrentHalfColumnEnd() const { return (lastCell_ + cellOrigin_ + 1) / 2.0; }
  // Joins a run of points that all lie in the current point's half column,
  // whose ys lie between yA and yB (both reached), the last at (x, y): the
  // same as LineTo through every one of them.
  void JoinRunInHalfColumn(double x, double y, double yA, double yB) {
    Range& range = cells_[static_cast<std::size_t>(lastCell_)];
    for (const double each : {yA, yB}) {
      const float value = std::clamp(static_cast<float>(each), lowestY_, highestY_);
      range.low = std::min(range.low, value);
      range.high = std::max(range.high, value);
    }
    x_ = x;
    y_ = y;
  }

  // The covered rows of every column, firstColumn first.
  std::vector<Span> Columns() const;
  int FirstColumn() const { return firstColumn_; }

  // Fills the covered pixels once each, blended with the colour's alpha.
  void Fill(QPainter& painter, const QColor& color) const;

 private:
  struct Range {
    float low = 1.0f;
    float high = 0.0f;  // empty while low > high
  };
  void Extend(int cell, float y);
  void Segment(double x0, double y0, double x1, double y1);

  int firstColumn_;
  int lastColumn_;
  int firstRow_;
  int lastRow_;
  double half_;
  float lowestY_;  // y values are kept within these, far outside the rows
  float highestY_;
  int cellOrigin_;  // half-column index of cells_[0]
  std::vector<Range> cells_;  // the line's y range inside each half column
  bool hasPoint_ = false;
  int lastCell_ = 0;  // cell of the current point; INT_MIN when outside

  double x_ = 0.0;
  double y_ = 0.0;
};

inline void CurveSpans::LineTo(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) {
    hasPoint_ = false;
    return;
  }
  // Most readings of a long series fall in the half column of the reading
  // before: then the segment only widens that cell's range.
  const double offset = 2.0 * x - cellOrigin_;
  const bool inside = offset >= 0.0 && offset < static_cast<double>(cells_.size());
  const int cell = inside ? static_cast<int>(offset) : std::numeric_limits<int>::min();
  if (hasPoint_ && inside && cell == lastCell_) {
    // Extend, inline.
    const float value = std::clamp(static_cast<float>(y), lowestY_, highestY_);
    Range& range = cells_[static_cast<std::size_t>(cell)];
    range.low = std::min(range.low, value);
    range.high = std::max(range.high, value);
  } else if (hasPoint_) {
    Segment(x_, y_, x, y);
  }
  // A point that starts the line again is in no column until a segment
  // from it is drawn.
  lastCell_ = hasPoint_ ? cell : std::numeric_limits<int>::min();
  hasPoint_ = true;
  x_ = x;
  y_ = y;
}

}  // namespace tarvin::render
