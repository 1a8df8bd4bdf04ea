/*
 * Draws the graph in which the channels share one plot and one value scale, with x following the
 * reading index. DrawCommonAxisFrame lays down the ground, captions and axes and records the plot
 * for the mouse; DrawCommonAxisCurves then puts marks, overlays, curves and legends on top. Each
 * works out the plot again from the pass's area and header, so both need the same ones for curves
 * and grid to line up.
 */
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <array>
#include <optional>

#include "core/state/LoggerState.h"
#include "core/view/EnvelopeRange.h"
#include "render/ChannelCurve.h"
#include "render/ElbowLine.h"
#include "render/GraphLayouts.h"
#include "render/GraphStyle.h"
#include "render/GraphTexts.h"
#include "render/LimitMarks.h"
#include "render/OverlayCurves.h"
#include "render/OverlayLegend.h"
#include "render/TextMeasure.h"
#include "render/TimeScale.h"

namespace tarvin::render {
namespace {

using CurveEnds = std::array<std::optional<CurvePoint>, MaxChannels>;

// Three of the header's rows belong to no channel. Rows shrink as channels are added, so above
// three channels the text takes more of its row: a row of 18 gives a font of 15, where up to three
// channels it would give 10.
QFont AxisFont(const HeaderGeometry& header) {
  const int headerChannels = header.rows - 3;
  return GraphFont(headerChannels > 3 ? header.rowHeight / 1.2 : header.rowHeight / 1.8);
}

// Eight-channel loggers get a named box per shown channel at the right edge,
// joined to the end of its curve by an elbow line.
void DrawLegend(GraphPass& pass, const PlotGeometry& plot, const CurveEnds& ends) {
  QPainter& painter = pass.painter;
  const GraphArea& area = pass.area;
  const QFont font = GraphFont(pass.header.height / 18.0 / 1.1);
  // Rows at least one line of the font high, so the names do not run into one another.
  const double h = std::max(pass.header.height / 18.0, QFontMetricsF(font).height());
  // Wide enough for the longest name, so none is cut in a narrow window.
  double widest = 0.0;
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    if (pass.state.ChannelShown[c] != 0) widest = std::max(widest, TextAdvance(font, SensorName(pass.state, static_cast<int>(c))));
  }
  const double boxRight = area.right - area.Px(1);
  const double boxLeft = boxRight - std::max(area.Width() / 20.0 - area.Px(1), widest + area.Px(4));
  painter.setFont(font);
  for (std::size_t c = 0; c < MaxChannels; ++c) {
    if (pass.state.ChannelShown[c] == 0) continue;
    const int number = static_cast<int>(c) + 1;
    // The slot follows the channel number, not the count of shown channels, so hiding one leaves a
    // gap and the other boxes stay put. The third box starts 2.4 h below the first.
    const double boxTop = pass.header.bottom + area.Py(1) + static_cast<double>(c) * 1.2 * h;
    painter.fillRect(QRectF(boxLeft, boxTop, boxRight - boxLeft, h), ChannelColor(static_cast<int>(c)));
    // Black would vanish on the dark boxes (the third channel's is black).
    constexpr int DarkGray = 128;
    painter.setPen(qGray(Over(ChannelColor(static_cast<int>(c)), Qt::white).rgb()) < DarkGray ? Qt::white : Qt::black);
    DrawCellText(painter, pass.texts, QRectF(boxLeft, boxTop, boxRight - boxLeft, h), Qt::AlignLeft | Qt::AlignBottom,
                 SensorName(pass.state, static_cast<int>(c)));
    // A channel without a curve end, such as one with a single reading, keeps its box but gets no
    // lead.
    if (!ends[c]) continue;
    const CurvePoint end = *ends[c];
    // Each channel turns at its own tenth of the gap between plot and boxes, which keeps the
    // upright parts of the leads apart: with a gap of 30 pixels, channel 1 turns 3 pixels past its
    // curve's end and channel 8 turns 24 past.
    const double elbowX = end.x + (boxLeft - plot.right) * number / 10.0;
    const double middle = boxTop + h / 2.0;
    const QColor color = ChannelColor(static_cast<int>(c));
    DrawElbowLine(painter, QPointF(end.x, end.y), elbowX, QPointF(boxLeft, middle),
                  ScaledPen(color, area, 2).widthF(), color);
  }
}

// Picks the stamps of seven readings spread over the log: 100 readings give indices 0, 15, 32, 49,
// 65, 82 and 99. The clamps keep the first index from being -1 and give entry 0 throughout when
// there are no readings.
std::vector<TimeLabel> ReadingIndexLabels(const LoggerState& state) {
  std::vector<TimeLabel> labels;
  const int n = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  for (int k = 0; k < 7; ++k) {
    const int index = std::clamp(k * n / 6 - 1, 0, std::max(n - 1, 0));
    const TimeStamp& stamp = state.ReadingTimes[static_cast<std::size_t>(index)];
    labels.push_back({0.0, StampTime(stamp), StampDate(stamp)});
  }
  return labels;
}

}  // namespace

void DrawIndexedTimeAxis(GraphPass& pass, const PlotGeometry& plot, const QFont& axisFont) {
  const GraphArea& area = pass.area;
  const LoggerState& state = pass.state;
  const QFont font = TimeLabelFont(axisFont, area, plot, area.bottom);
  const double curveWidth = area.Width() - plot.columnWidth;
  std::vector<TimeLabel> labels;
  if (pass.options.equalTimeLabels) {
    labels = EqualDivisionLabels(ReadingIndexLabels(state), plot.left, plot.columnWidth, font);
  } else {
    const int n = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
    // n readings have n - 1 gaps, and a lone reading must not divide by zero. Start and width
    // match those given to EvenReadingX for the curves, so a label stands under its reading.
    const double step = n > 1 ? curveWidth / (n - 1) : 0.0;
    labels = RoundClockLabels(TimeToX::ByIndex(state, plot.left + area.Px(1), step), curveWidth, font);
  }
  DrawTimeAxis(pass.painter, pass.texts, area, plot, area.right - plot.columnWidth / 4, labels,
               pass.options.equalTimeLabels, font);
  pass.hits.plots = {ToPlotRect(plot)};
  pass.hits.byTime = false;
}

void DrawCommonAxisFrame(GraphPass& pass) {
  const GraphArea& area = pass.area;
  const PlotGeometry plot = CommonAxisPlot(area, pass.header);
  const GraphStatistics& stats = pass.axes;
  const double X = plot.columnWidth;
  const double S = plot.rowUnit;
  DrawPlotGround(pass.painter, area, plot, 10, pass.options.equalTimeLabels);

  pass.painter.setFont(AxisFont(pass.header));
  pass.painter.setPen(Qt::black);
  // The first channel's unit captions the axis for all channels, as they share it.
  DrawLabel(pass.painter, pass.texts, QRectF(plot.left + area.Px(10), plot.areaTop, X, S),
            Qt::AlignLeft | Qt::AlignVCenter, StoredText(pass.state.UnitText[0]));
  DrawLabel(pass.painter, pass.texts, QRectF(area.right - X / 2 + area.Px(10), plot.bottom - S, X / 2, S - area.Py(6)),
            Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("T"));
  DrawValueAxis(pass.painter, pass.texts, area, plot,
                ValueAxis{plot.left, plot.top - S / 2, stats.axisTop, stats.axisStep, false}, AxisFont(pass.header));
  DrawIndexedTimeAxis(pass, plot, AxisFont(pass.header));
}

void DrawCommonAxisCurves(GraphPass& pass) {
  const GraphArea& area = pass.area;
  const LoggerState& state = pass.state;
  const PlotGeometry plot = CommonAxisPlot(area, pass.header);
  const GraphStatistics& stats = pass.axes;
  const int channels = static_cast<int>(std::min<std::uint32_t>(state.ChannelCount, MaxChannels));
  const ReadingXs xs = EvenReadingX(area, std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings)),
                                              plot.left, area.Width() - plot.columnWidth);
  // CommonAxisPlot leaves exactly ten row units between plot.bottom and plot.top, even when the
  // time labels need extra room, so axisTop lands on plot.top. With an axis of 0 to 50 and units
  // of 30 pixels, the value 25 lies 150 above the bottom.
  const ValueScale scale{plot.bottom, 10 * plot.rowUnit, static_cast<double>(stats.axisBottom),
                         static_cast<double>(stats.axisTop)};
  std::vector<ChannelOnPlot> marked;
  for (int c = 0; c < channels; ++c) marked.push_back({c, scale});
  DrawLimitMarks(pass, marked, xs, plot.left, plot.right);
  const std::vector<ReadingXs> overlayXs = OverlayXs(pass, xs);
  for (int c = 0; c < channels; ++c) DrawOverlayCurves(pass, overlayXs, c, scale);
  // Entries of hidden channels stay empty. The legend reads the ends, so it has to wait until the
  // curves are drawn.
  CurveEnds ends;
  SharedEnvelopeRanges ranges(state.Envelope, state.ReadingValues.data());
  for (int c = 0; c < channels; ++c) {
    if (state.ChannelShown[static_cast<std::size_t>(c)] == 0) continue;
    ends[static_cast<std::size_t>(c)] = DrawChannelCurve(pass.painter, area, state, c, xs, scale, ranges);
  }
  if (channels == 8) DrawLegend(pass, plot, ends);
  DrawOverlayLegend(pass, plot);
}

}  // namespace tarvin::render
