/*
 * Paints the parts of a plot that lie under the curves: ground, stripes, grid, value axes and time
 * axis. A layout calls DrawPlotGround first, because its opaque fills would cover axes drawn
 * earlier. Labels go through the shared TextBoxes, so the order of calls decides which text wins a
 * contested spot. TimeLabelFont and DrawTimeAxis reserve the same gaps and have to change
 * together.
 */
#include "render/PlotFrame.h"

#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

#include "render/GraphStyle.h"
#include "render/RasterFill.h"
#include "render/TextMeasure.h"

namespace tarvin::render {
namespace {

constexpr int StripeCount = 6;
// Six columns of four quarters plus the closing tick: 6 x 4 + 1 = 25.
constexpr int TimeTicks = 25;
// The long time tick, and the space under it and between the time and date rows.
constexpr double TickLength = 9.0;
constexpr double TickGap = 2.0;
constexpr double RowGap = 2.0;

// Fills the head without an outline; save and restore keep the caller's pen and brush for the
// ticks that follow.
void DrawArrow(QPainter& painter, const QPolygonF& polygon) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(AxisColor);
  painter.drawPolygon(polygon);
  painter.restore();
}

}  // namespace

void DrawPlotGround(QPainter& painter, const GraphArea& area, const PlotGeometry& plot, int gridLines,
                    bool stripeGrid) {
  const double height = plot.bottom - plot.top;
  std::vector<QRectF> stripes;
  for (int i = 0; i < StripeCount; ++i) {
    stripes.emplace_back(plot.left + i * plot.columnWidth, plot.top, plot.columnWidth, height);
  }
  // On a writable image this leaves the stripe pixels unpainted, so the stripe fills below have to
  // follow with the same rectangles.
  FillOpaqueUnder(painter, QRectF(area.left, plot.areaTop, area.Width(), plot.areaBottom - plot.areaTop), stripes,
                  Qt::white);
  for (int i = 0; i < StripeCount; ++i) {
    // The shade is combined with white first because FillOpaque takes an opaque colour.
    FillOpaque(painter, stripes[static_cast<std::size_t>(i)], Over(i % 2 == 0 ? StripeLight : StripeDark, Qt::white));
  }
  painter.setPen(ScaledPen(GridColor, area, 1));
  // Starts at 1: the plot's left edge gets no grid line.
  for (int i = 1; i <= StripeCount && stripeGrid; ++i) {
    const double x = plot.left + i * plot.columnWidth;
    DrawLine(painter, QPointF(x, plot.top), QPointF(x, plot.bottom));
  }
  for (int j = 1; j <= gridLines; ++j) {
    const double y = plot.areaTop + j * plot.rowUnit;
    DrawLine(painter, QPointF(plot.left, y), QPointF(plot.right, y));
  }
}

void DrawValueAxis(QPainter& painter, TextBoxes& texts, const GraphArea& area, const PlotGeometry& plot,
                   const ValueAxis& axis, const QFont& font) {
  const double x = axis.x;
  painter.setPen(ScaledPen(AxisColor, area, 1));
  DrawLine(painter, QPointF(x, axis.axisTop), QPointF(x, plot.bottom));
  // Tip, left barb, notch and right barb; the notch lies 6 units behind the tip and the barbs 10,
  // which gives a swept-back head.
  DrawArrow(painter, QPolygonF({QPointF(x, axis.axisTop), QPointF(x - area.Px(6), axis.axisTop + area.Py(10)),
                                QPointF(x, axis.axisTop + area.Py(6)),
                                QPointF(x + area.Px(6), axis.axisTop + area.Py(10))}));
  painter.setFont(font);
  // Labels sit one row unit apart; labels taller than that take every
  // other place, or fewer.
  const double line = DigitRowHeight(font);
  // With digit rows 20 high and a row unit of 12, ceil(20 / 12) = 2, so major ticks 0, 2, 4 are
  // labelled. A row unit of zero skips the division and labels each one.
  const int every = plot.rowUnit > 0.0 ? std::max(1, static_cast<int>(std::ceil(line / plot.rowUnit))) : 1;
  const double direction = axis.rightHand ? 1.0 : -1.0;
  // Five divisions give 16 ticks, k = 0 to 15, with majors at 0, 3, ... 15 so that both ends are
  // major.
  const int ticks = plot.divisions * 3 + 1;
  for (int k = 0; k < ticks; ++k) {
    const double y = plot.top + k * plot.rowUnit / 3.0;
    const bool major = k % 3 == 0;
    const double length = area.Px(major ? 8 : 4);
    // Set again on each pass because a label leaves the pen black.
    painter.setPen(ScaledPen(AxisColor, area, 1));
    DrawLine(painter, QPointF(x, y), QPointF(x + direction * length, y));
    if (!major || (k / 3) % every != 0) continue;
    // Computed in 64 bits so that a large top or step cannot overflow. With top 40 and step 10, k
    // = 6 gives 40 - 2 x 10 = 20.
    const QString label = QString::number(static_cast<long long>(axis.top) - static_cast<long long>(k / 3) * axis.step);
    painter.setPen(Qt::black);
    if (axis.rightHand) {
      DrawLabel(painter, texts, QRectF(x + area.Px(8), y - plot.rowUnit, plot.columnWidth / 2.0 - area.Px(10), 2 * plot.rowUnit),
                Qt::AlignLeft | Qt::AlignVCenter, label);
    } else {
      // The width is held at zero when the axis stands too close to the left edge of the area.
      DrawLabel(painter, texts, QRectF(area.left, y - plot.rowUnit, std::max(0.0, x - area.Px(10) - area.left), 2 * plot.rowUnit),
                Qt::AlignRight | Qt::AlignVCenter, label);
    }
  }
}

QFont TimeLabelFont(const QFont& font, const GraphArea& area, const PlotGeometry& plot, double spaceBottom) {
  // Takes off the tick and both gaps, 9 + 2 + 2 = 13 scaled units, and fits two digit rows in the
  // rest. FitDigitRows stops at its smallest size even if the rows are still too tall.
  return FitDigitRows(font, spaceBottom - plot.bottom - area.Py(TickLength + TickGap + RowGap), 2);
}

void DrawTimeAxis(QPainter& painter, TextBoxes& texts, const GraphArea& area, const PlotGeometry& plot,
                  double axisEnd, const std::vector<TimeLabel>& labels, bool quarterTicks, const QFont& font) {
  const double y = plot.bottom;
  painter.setPen(ScaledPen(AxisColor, area, 1));
  DrawLine(painter, QPointF(plot.left, y), QPointF(axisEnd, y));
  DrawArrow(painter, QPolygonF({QPointF(axisEnd, y), QPointF(axisEnd - area.Px(10), y - area.Py(5)),
                                QPointF(axisEnd - area.Px(6), y), QPointF(axisEnd - area.Px(10), y + area.Py(5))}));
  if (quarterTicks) {
    for (int j = 0; j < TimeTicks; ++j) {
      const double x = plot.left + j * plot.columnWidth / 4.0;
      DrawLine(painter, QPointF(x, y), QPointF(x, y + area.Py(j % 4 == 0 ? TickLength : 5.0)));
    }
  } else {
    for (const TimeLabel& label : labels) {
      // Rounded down here and in the grid loop below alike, so that tick and grid line share one
      // x.
      const double x = std::floor(label.x);
      DrawLine(painter, QPointF(x, y), QPointF(x, y + area.Py(TickLength)));
    }
    // The grid runs through the labelled times.
    painter.setPen(ScaledPen(GridColor, area, 1));
    for (const TimeLabel& label : labels) {
      const double x = std::floor(label.x);
      // A label at the plot's left edge gets no grid line, which would otherwise be drawn over the
      // value axis.
      if (x > plot.left + 0.5) DrawLine(painter, QPointF(x, plot.top), QPointF(x, y));
    }
    painter.setPen(ScaledPen(AxisColor, area, 1));
  }
  painter.setFont(font);
  painter.setPen(Qt::black);
  // Gaps in scaled pixels, so a printed page keeps the ticks off the time
  // and the time off the date as the window does.
  const double row = DigitRowHeight(font) + area.Py(RowGap);
  const double timeTop = y + area.Py(TickLength + TickGap);
  for (const TimeLabel& label : labels) {
    // Centred under its tick, moved inside the drawing near its edges.
    const auto draw = [&](const QString& text, double top) {
      const double width = TextAdvance(font, text) + 2.0;
      // In an area from 0 to 600, a box 42 wide centred at 590 would start at 569 and is moved to
      // 558. The inner max keeps the upper bound from falling below the lower one, which
      // std::clamp requires, when the text is wider than the area.
      const double left = std::clamp(label.x - width / 2.0, area.left, std::max(area.left, area.right - width));
      DrawDigitLabel(painter, texts, left, width, top, Qt::AlignHCenter, text);
    };
    draw(label.time, timeTop);
    if (!label.date.isEmpty()) draw(label.date, timeTop + row);
  }
}

}  // namespace tarvin::render
