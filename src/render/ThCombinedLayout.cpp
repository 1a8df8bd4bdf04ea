/*
 * Draws up to three channels in one plot with two value axes: channel 1 is read against the
 * humidity axis on the right, the others against the temperature axis on the left. The frame
 * function lays down ground, captions and axes, and the curves function draws over them. Both take
 * their geometry from ThCombinedPlot and their axis ranges from pass.axes, which keeps curves and
 * labels in step.
 */
#include <QPainter>

#include "core/state/LoggerState.h"
#include "core/view/EnvelopeRange.h"
#include "render/ChannelCurve.h"
#include "render/GraphLayouts.h"
#include "render/GraphStyle.h"
#include "render/LimitMarks.h"
#include "render/OverlayCurves.h"
#include "render/OverlayLegend.h"

namespace tarvin::render {

void DrawThCombinedFrame(GraphPass& pass) {
  QPainter& painter = pass.painter;
  const GraphArea& area = pass.area;
  const PlotGeometry plot = ThCombinedPlot(area, pass.header);
  const GraphStatistics& stats = pass.axes;
  const double S = plot.columnWidth;
  const double B = plot.rowUnit;
  DrawPlotGround(painter, area, plot, 5, pass.options.equalTimeLabels);

  // Captions first: an axis label that would run into one is left out.
  const QFont axisFont = GraphFont(pass.header.rowHeight / 1.7);
  painter.setFont(axisFont);
  painter.setPen(Qt::black);
  DrawLabel(painter, pass.texts, QRectF(plot.left + area.Px(10), plot.areaTop, 2 * S, B),
            Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("Temperature/DP(%1)").arg(StoredText(pass.state.UnitText[0])));
  // One column less the margin; the caption is right-aligned and ends one and a half columns
  // before the area's right edge.
  const double humidityWidth = S - area.Px(10);
  DrawLabel(painter, pass.texts, QRectF(area.right - 1.5 * S - humidityWidth, plot.areaTop, humidityWidth, B),
            Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Humidity(%RH)"));
  DrawLabel(painter, pass.texts, QRectF(area.right - S / 2 + area.Px(10), plot.bottom - B, S / 2, B - area.Py(6)),
            Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Time"));

  // Both axes start half a row above the plot top, which leaves room for the arrow over the
  // topmost label.
  DrawValueAxis(painter, pass.texts, area, plot, ValueAxis{plot.left, plot.top - B / 2, stats.axisTop, stats.axisStep, false},
                axisFont);
  DrawValueAxis(painter, pass.texts, area, plot,
                ValueAxis{plot.right, plot.top - B / 2, stats.humidityTop, stats.humidityStep, true}, axisFont);
  DrawIndexedTimeAxis(pass, plot, axisFont);
}

void DrawThCombinedCurves(GraphPass& pass) {
  const GraphArea& area = pass.area;
  const LoggerState& state = pass.state;
  const PlotGeometry plot = ThCombinedPlot(area, pass.header);
  const GraphStatistics& stats = pass.axes;
  const double B = plot.rowUnit;
  // Zero is allowed here, as nothing in this function indexes the readings by n - 1.
  const int n = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  const ReadingXs xs = EvenReadingX(area, n, plot.left, area.Width() - plot.columnWidth);
  const ValueScale temperature{plot.bottom, 5 * B, static_cast<double>(stats.axisBottom),
                               static_cast<double>(stats.axisTop)};
  const ValueScale humidity{plot.bottom, 5 * B, static_cast<double>(stats.humidityBottom),
                            static_cast<double>(stats.humidityTop)};
  // With eight channels only 0, 1 and 2 are drawn; unlike in the split bands, ChannelShown is not
  // consulted here.
  const int channels = static_cast<int>(std::min<std::uint32_t>(state.ChannelCount, 3));
  std::vector<ChannelOnPlot> marked;
  // Each channel is paired with its own scale, and the marks of all of them go out in one call
  // because they share this plot.
  for (int c = 0; c < channels; ++c) marked.push_back({c, c == 1 ? humidity : temperature});
  DrawLimitMarks(pass, marked, xs, plot.left, plot.right);
  const std::vector<ReadingXs> overlayXs = OverlayXs(pass, xs);
  // The overlays of all channels come before any own curve; a single joint loop would let channel
  // 1's overlays cover channel 0's curve.
  for (int c = 0; c < channels; ++c) DrawOverlayCurves(pass, overlayXs, c, c == 1 ? humidity : temperature);
  // One object is handed to all the curve calls, so it has to outlive the loop.
  SharedEnvelopeRanges ranges(state.Envelope, state.ReadingValues.data());
  for (int c = 0; c < channels; ++c) {
    DrawChannelCurve(pass.painter, area, state, c, xs, c == 1 ? humidity : temperature, ranges);
  }
  // Drawn last, so no curve of this function can run over the legend.
  DrawOverlayLegend(pass, plot);
}

}  // namespace tarvin::render
