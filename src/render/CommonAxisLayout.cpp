#include <QPainter>
#include <QPolygonF>
#include <array>
#include <optional>

#include "core/state/LoggerState.h"
#include "render/ChannelCurve.h"
#include "render/GraphLayouts.h"
#include "render/GraphStyle.h"
#include "render/GraphTexts.h"

namespace tarvin::render {
namespace {

using CurveEnds = std::array<std::optional<CurvePoint>, MaxChannels>;

// Eight-channel loggers get a named box per shown channel at the right edge,
// joined to the end of its curve by an elbow line.
void DrawLegend(QPainter& painter, const GraphArea& area, const HeaderGeometry& header, const PlotGeometry& plot,
                const LoggerState& state, const CurveEnds& ends) {
  const double h = header.height / 18.0;
  const double boxLeft = area.right - area.Width() / 20.0;
  const double boxRight = area.right - area.Px(1);
  painter.setFont(GraphFont(h / 1.1));
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    if (state.ChannelShown[c] == 0) continue;
    const int number = static_cast<int>(c) + 1;
    const double boxTop = header.bottom + area.Py(1) + static_cast<double>(c) * 1.2 * h;
    painter.fillRect(QRectF(boxLeft, boxTop, boxRight - boxLeft, h), ChannelColor(static_cast<int>(c)));
    painter.setPen(Qt::black);
    DrawBoxText(painter, boxLeft, boxTop, boxRight - boxLeft, h, Qt::AlignLeft | Qt::AlignBottom,
                StoredText(state.ChannelNames[c]));
    if (!ends[c]) continue;
    const CurvePoint end = *ends[c];
    const double elbowX = end.x + (boxLeft - plot.right) * number / 10.0;
    const double middle = boxTop + h / 2.0;
    painter.setPen(ScaledPen(ChannelColor(static_cast<int>(c)), area, 2));
    painter.drawPolyline(QPolygonF({QPointF(end.x, end.y), QPointF(elbowX, end.y), QPointF(elbowX, middle),
                                    QPointF(boxLeft, middle)}));
  }
}

}  // namespace

TimeLabels ReadingIndexLabels(const LoggerState& state) {
  TimeLabels labels;
  const int n = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  for (int k = 0; k < 7; ++k) {
    const int index = std::clamp(k * n / 6 - 1, 0, std::max(n - 1, 0));
    const TimeStamp& stamp = state.ReadingTimes[static_cast<std::size_t>(index)];
    labels.times[static_cast<std::size_t>(k)] = StampTime(stamp);
    labels.dates[static_cast<std::size_t>(k)] = StampDate(stamp);
  }
  return labels;
}

PlotRect DrawCommonAxisLayout(QPainter& painter, const GraphArea& area, const HeaderGeometry& header,
                              const LoggerState& state) {
  const PlotGeometry plot = CommonAxisPlot(area, header);
  const GraphStatistics& stats = state.Statistics;
  const double X = plot.columnWidth;
  const double S = plot.rowUnit;
  DrawPlotGround(painter, area, plot, 10);

  const int headerChannels = header.rows - 3;
  const QFont axisFont = GraphFont(headerChannels > 3 ? header.rowHeight / 1.2 : header.rowHeight / 1.8);
  DrawValueAxis(painter, area, plot, ValueAxis{plot.left, plot.top - S / 2, stats.axisTop, stats.axisStep, false},
                axisFont);
  DrawTimeAxis(painter, area, plot, area.right - X / 4, S / 2, ReadingIndexLabels(state), axisFont);
  painter.setPen(Qt::black);
  DrawBoxText(painter, plot.left + area.Px(10), plot.areaTop, X, S, Qt::AlignLeft | Qt::AlignVCenter,
              StoredText(state.UnitText[0]));
  DrawBoxText(painter, area.right - X / 2 + area.Px(10), area.bottom - 2 * S, X / 2, S - area.Py(6),
              Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("T"));

  const int channels = static_cast<int>(std::min<std::uint32_t>(state.ChannelCount, MaxChannels));
  const std::vector<double> xs = EvenReadingX(area, std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings)), plot.left, area.Width() - X);
  const ValueScale scale{plot.bottom, 10 * S, static_cast<double>(stats.axisBottom),
                         static_cast<double>(stats.axisTop)};
  CurveEnds ends;
  for (int c = 0; c < channels; ++c) {
    if (state.ChannelShown[static_cast<std::size_t>(c)] == 0) continue;
    ends[static_cast<std::size_t>(c)] = DrawChannelCurve(painter, area, state, c, xs, scale);
  }
  if (channels == 8) DrawLegend(painter, area, header, plot, state, ends);
  return ToPlotRect(plot);
}

}  // namespace tarvin::render
