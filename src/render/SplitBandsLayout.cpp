/*
 * Draws each shown channel in a band of its own, all over one common time span. The frame function
 * paints grounds, axes and labels and records in pass.hits how pixels map to time; the curves
 * function then draws the data over them. Both derive bands and span afresh from the same state
 * through ShownChannels, TimeSpan and BandPlot, so the state must not change between the two calls
 * or curves and axes would disagree.
 */
#include <QPainter>
#include <vector>

#include "core/state/ChannelCaption.h"
#include "core/state/LoggerState.h"
#include "core/view/EnvelopeRange.h"
#include "render/ChannelCurve.h"
#include "render/GraphLayouts.h"
#include "render/GraphStyle.h"
#include "render/LimitMarks.h"
#include "render/OverlayCurves.h"
#include "render/OverlayLegend.h"
#include "render/RasterFill.h"
#include "render/TimeScale.h"

namespace tarvin::render {
namespace {

// Counts the steps; the labels at both ends make seven.
constexpr std::int64_t TimeLabelCount = 6;

// Seconds from the first to the last reading, rounded up to a multiple of
// six so the six time steps are whole seconds; never zero.
std::int64_t TimeSpan(const LoggerState& state) {
  // At least 1, so that n - 1 stays a valid index with no readings, and at most the capacity of
  // the array.
  const int n = std::clamp(state.ReadingCount, 1, static_cast<int>(MaxReadings));
  const std::int64_t span = StampSeconds(state.ReadingTimes[static_cast<std::size_t>(n - 1)]) -
                            StampSeconds(state.ReadingTimes[0]);
  // One reading, equal stamps or a last stamp before the first all give six seconds, one per step.
  if (span <= 0) return TimeLabelCount;
  // A span of 100 becomes (100 + 5) / 6 x 6 = 102, which is 17 seconds a step; 102 itself stays
  // 102.
  return (span + TimeLabelCount - 1) / TimeLabelCount * TimeLabelCount;
}

std::vector<TimeLabel> EqualTimeSteps(const LoggerState& state, std::int64_t span) {
  std::vector<TimeLabel> labels;
  const std::int64_t t0 = StampSeconds(state.ReadingTimes[0]);
  for (std::int64_t k = 0; k <= TimeLabelCount; ++k) {
    // Multiplying before dividing is exact here because TimeSpan returns a multiple of six.
    const std::int64_t t = t0 + k * span / TimeLabelCount;
    // The x stays 0.0 at this point; the frame passes the list to EqualDivisionLabels together
    // with the plot's left edge and column width.
    labels.push_back({0.0, SecondsTime(t), SecondsDate(t)});
  }
  return labels;
}

// Returns channel numbers in rising order, so a band's index is not its channel: flags 1, 0, 1
// give {0, 2}, and band 1 shows channel 2.
std::vector<int> ShownChannels(const LoggerState& state) {
  const int channels = static_cast<int>(std::min<std::uint32_t>(state.ChannelCount, MaxChannels));
  std::vector<int> shown;
  for (int c = 0; c < channels; ++c) {
    if (state.ChannelShown[static_cast<std::size_t>(c)] != 0) shown.push_back(c);
  }
  return shown;
}

}  // namespace

void DrawSplitBandsFrame(GraphPass& pass) {
  QPainter& painter = pass.painter;
  const GraphArea& area = pass.area;
  const LoggerState& state = pass.state;
  const std::vector<int> shown = ShownChannels(state);
  // Cleared before the early return, so a drawing without channels keeps no plots from the
  // previous one.
  pass.hits.plots.clear();
  if (shown.empty()) {
    // Nothing to plot: the plot area stays white.
    FillOpaque(painter, QRectF(area.left, pass.header.bottom + area.Py(1), area.Width(), area.bottom - pass.header.bottom),
               Qt::white);
    return;
  }

  const int channels = static_cast<int>(std::min<std::uint32_t>(state.ChannelCount, MaxChannels));
  const int bands = static_cast<int>(shown.size());
  // With a row height of 28, two bands give 28 / 1.5 = 18.7 and four give 28 / 3.5 = 8. A single
  // band is handled apart, since dividing by 0.5 would double the row height.
  const double fontHeight =
      channels == 1 || bands == 1 ? pass.header.rowHeight / 1.5 : pass.header.rowHeight / (bands - 0.5);
  const QFont axisFont = GraphFont(fontHeight);
  const std::int64_t span = TimeSpan(state);
  const std::int64_t first = StampSeconds(state.ReadingTimes[0]);
  const GraphStatistics& stats = pass.axes;

  for (int index = 0; index < bands; ++index) {
    const std::size_t c = static_cast<std::size_t>(shown[static_cast<std::size_t>(index)]);
    const PlotGeometry plot = BandPlot(area, pass.header, index, bands);
    const double S = plot.columnWidth;
    const double B = plot.rowUnit;
    // The same option goes to DrawTimeAxis as quarterTicks, so the vertical grid comes from
    // exactly one of the two.
    DrawPlotGround(painter, area, plot, 5, pass.options.equalTimeLabels);
    painter.setFont(axisFont);
    painter.setPen(Qt::black);
    // Caption and "Time" are placed before the axis labels, so an axis label that would run into
    // them is the one left out.
    DrawLabel(painter, pass.texts, QRectF(plot.left + area.Px(10), plot.areaTop, S, B), Qt::AlignLeft | Qt::AlignVCenter,
              QString::fromStdString(ChannelCaption(state, c)));
    DrawLabel(painter, pass.texts, QRectF(area.right - S / 2 + area.Px(10), plot.bottom - B, S / 2, B - area.Py(6)),
              Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Time"));
    DrawValueAxis(painter, pass.texts, area, plot,
                  ValueAxis{plot.left, plot.areaTop + B / 2, stats.channelAxisTop[c], stats.channelAxisStep[c], false},
                  axisFont);
    // A band reaching below the drawing is cut at its edge, so the time font is fitted to the
    // space that is really there.
    const double bandBottom = std::min(plot.areaBottom, area.bottom);
    const QFont timeFont = TimeLabelFont(axisFont, area, plot, bandBottom);
    const double width = plot.right - plot.left;
    const std::vector<TimeLabel> labels =
        pass.options.equalTimeLabels
            ? EqualDivisionLabels(EqualTimeSteps(state, span), plot.left, S, timeFont)
            : RoundClockLabels(TimeToX::ByTime(first, static_cast<double>(span), plot.left + area.Px(1), width), width,
                               timeFont);
    DrawTimeAxis(painter, pass.texts, area, plot, area.right - S / 4, labels, pass.options.equalTimeLabels, timeFont);
    PlotRect rect = ToPlotRect(plot);
    // Ends the recorded plot one and a half rows above the band's bottom, in place of the bottom
    // from ToPlotRect.
    rect.bottom = static_cast<int>(bandBottom - 1.5 * B);
    pass.hits.plots.push_back(rect);
    pass.hits.byTime = true;
    pass.hits.firstSecond = first;
    pass.hits.firstX = plot.left + area.Px(1);
    // A span of 3600 seconds over 600 pixels gives 6; a plot without width gives 0 instead of a
    // division by zero.
    pass.hits.secondsPerPixel = width > 0.0 ? static_cast<double>(span) / width : 0.0;
  }
}

void DrawSplitBandsCurves(GraphPass& pass) {
  const GraphArea& area = pass.area;
  const LoggerState& state = pass.state;
  const std::vector<int> shown = ShownChannels(state);
  const int bands = static_cast<int>(shown.size());
  const std::int64_t span = TimeSpan(state);
  const GraphStatistics& stats = pass.axes;
  ReadingXs xs;
  std::vector<ReadingXs> overlayXs;
  SharedEnvelopeRanges ranges(state.Envelope, state.ReadingValues.data());
  for (int index = 0; index < bands; ++index) {
    const std::size_t c = static_cast<std::size_t>(shown[static_cast<std::size_t>(index)]);
    const PlotGeometry plot = BandPlot(area, pass.header, index, bands);
    // The first band's positions serve all later bands, which relies on BandPlot giving every band
    // the same left and right edges.
    if (xs.Size() == 0) {
      xs = TimedReadingX(state, area, plot.left, plot.right - plot.left, static_cast<double>(span));
      overlayXs = OverlayXs(pass, xs);
    }
    // The value range is stretched over five row units up from the plot bottom, so curve and axis
    // labels agree only while plot.divisions is five.
    const ValueScale scale{plot.bottom, 5 * plot.rowUnit, static_cast<double>(stats.channelAxisBottom[c]),
                           static_cast<double>(stats.channelAxisTop[c])};
    // Limit marks, then overlaid files, then the file's own curve: later drawing covers earlier,
    // so the own curve stays on top.
    DrawLimitMarks(pass, {{static_cast<int>(c), scale}}, xs, plot.left, plot.right);
    DrawOverlayCurves(pass, overlayXs, static_cast<int>(c), scale);
    DrawChannelCurve(pass.painter, area, state, static_cast<int>(c), xs, scale, ranges);
    // One legend serves all bands, and it goes into the first.
    if (index == 0) DrawOverlayLegend(pass, plot);
  }
}

}  // namespace tarvin::render
