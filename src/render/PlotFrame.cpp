#include "render/PlotFrame.h"

#include <QPainter>
#include <QPolygonF>

#include "render/GraphStyle.h"
#include "render/RasterFill.h"

namespace tarvin::render {
namespace {

constexpr int StripeCount = 6;
constexpr int TimeTicks = 25;

void DrawArrow(QPainter& painter, const QPolygonF& polygon) {
  painter.save();
  painter.setPen(Qt::NoPen);
  painter.setBrush(AxisColor);
  painter.drawPolygon(polygon);
  painter.restore();
}

}  // namespace

void DrawBoxText(QPainter& painter, double x, double y, double width, double height, int flags,
                 const QString& text) {
  painter.drawText(QRectF(x, y, std::max(width, 0.0), std::max(height, 0.0)), flags | Qt::TextDontClip, text);
}

void DrawPlotGround(QPainter& painter, const GraphArea& area, const PlotGeometry& plot, int gridLines) {
  FillOpaque(painter, QRectF(area.left, plot.areaTop, area.Width(), plot.areaBottom - plot.areaTop), Qt::white);
  const double height = plot.bottom - plot.top;
  for (int i = 0; i < StripeCount; ++i) {
    const double x = plot.left + i * plot.columnWidth;
    FillOpaque(painter, QRectF(x, plot.top, plot.columnWidth, height),
               Over(i % 2 == 0 ? StripeLight : StripeDark, Qt::white));
  }
  painter.setPen(ScaledPen(GridColor, area, 1));
  for (int i = 1; i <= StripeCount; ++i) {
    const double x = plot.left + i * plot.columnWidth;
    DrawLine(painter, QPointF(x, plot.top), QPointF(x, plot.bottom));
  }
  for (int j = 1; j <= gridLines; ++j) {
    const double y = plot.areaTop + j * plot.rowUnit;
    DrawLine(painter, QPointF(plot.left, y), QPointF(plot.right, y));
  }
}

void DrawValueAxis(QPainter& painter, const GraphArea& area, const PlotGeometry& plot, const ValueAxis& axis,
                   const QFont& font) {
  const double x = axis.x;
  painter.setPen(ScaledPen(AxisColor, area, 1));
  DrawLine(painter, QPointF(x, axis.axisTop), QPointF(x, plot.bottom));
  DrawArrow(painter, QPolygonF({QPointF(x, axis.axisTop), QPointF(x - area.Px(6), axis.axisTop + area.Py(10)),
                                QPointF(x, axis.axisTop + area.Py(6)),
                                QPointF(x + area.Px(6), axis.axisTop + area.Py(10))}));
  painter.setFont(font);
  const double direction = axis.rightHand ? 1.0 : -1.0;
  const int ticks = plot.divisions * 3 + 1;
  for (int k = 0; k < ticks; ++k) {
    const double y = plot.top + k * plot.rowUnit / 3.0;
    const bool major = k % 3 == 0;
    const double length = area.Px(major ? 8 : 4);
    painter.setPen(ScaledPen(AxisColor, area, 1));
    DrawLine(painter, QPointF(x, y), QPointF(x + direction * length, y));
    if (!major) continue;
    const QString label = QString::number(static_cast<long long>(axis.top) - static_cast<long long>(k / 3) * axis.step);
    painter.setPen(Qt::black);
    if (axis.rightHand) {
      DrawBoxText(painter, x + area.Px(8), y - plot.rowUnit, plot.columnWidth / 2.0 - area.Px(10), 2 * plot.rowUnit,
                  Qt::AlignLeft | Qt::AlignVCenter, label);
    } else {
      DrawBoxText(painter, area.left, y - plot.rowUnit, x - area.Px(10) - area.left, 2 * plot.rowUnit,
                  Qt::AlignRight | Qt::AlignVCenter, label);
    }
  }
}

void DrawTimeAxis(QPainter& painter, const GraphArea& area, const PlotGeometry& plot, double axisEnd,
                  double labelHeight, const TimeLabels& labels, const QFont& font) {
  const double y = plot.bottom;
  painter.setPen(ScaledPen(AxisColor, area, 1));
  DrawLine(painter, QPointF(plot.left, y), QPointF(axisEnd, y));
  DrawArrow(painter, QPolygonF({QPointF(axisEnd, y), QPointF(axisEnd - area.Px(10), y - area.Py(5)),
                                QPointF(axisEnd - area.Px(6), y), QPointF(axisEnd - area.Px(10), y + area.Py(5))}));
  painter.setFont(font);
  for (int j = 0; j < TimeTicks; ++j) {
    const double x = plot.left + j * plot.columnWidth / 4.0;
    const bool major = j % 4 == 0;
    painter.setPen(ScaledPen(AxisColor, area, 1));
    DrawLine(painter, QPointF(x, y), QPointF(x, y + area.Py(major ? 9 : 5)));
    if (!major) continue;
    const std::size_t k = static_cast<std::size_t>(j / 4);
    const double boxLeft = x - plot.columnWidth / 2.0;
    painter.setPen(Qt::black);
    DrawBoxText(painter, boxLeft, y + area.Py(9), plot.columnWidth, labelHeight, Qt::AlignCenter, labels.times[k]);
    DrawBoxText(painter, boxLeft, y + area.Py(4) + labelHeight, plot.columnWidth, labelHeight, Qt::AlignCenter,
                labels.dates[k]);
  }
}

}  // namespace tarvin::render
