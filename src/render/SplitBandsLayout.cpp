#include <QPainter>
#include <vector>

#include "core/state/LoggerState.h"
#include "render/ChannelCurve.h"
#include "render/GraphLayouts.h"
#include "render/GraphStyle.h"
#include "render/RasterFill.h"
#include "render/TimeScale.h"

namespace tarvin::render {
namespace {

constexpr std::int64_t TimeLabelCount = 6;

// Seconds from the first to the last reading, rounded up to a multiple of
// six so the six time steps are whole seconds; never zero.
std::int64_t TimeSpan(const LoggerState& state) {
  const int n = std::clamp(state.ReadingCount, 1, static_cast<int>(MaxReadings));
  const std::int64_t span = StampSeconds(state.ReadingTimes[static_cast<std::size_t>(n - 1)]) -
                            StampSeconds(state.ReadingTimes[0]);
  if (span <= 0) return TimeLabelCount;
  return (span + TimeLabelCount - 1) / TimeLabelCount * TimeLabelCount;
}

TimeLabels TimedLabels(const LoggerState& state, std::int64_t span) {
  TimeLabels labels;
  const std::int64_t t0 = StampSeconds(state.ReadingTimes[0]);
  for (std::int64_t k = 0; k <= TimeLabelCount; ++k) {
    const std::int64_t t = t0 + k * span / TimeLabelCount;
    labels.times[static_cast<std::size_t>(k)] = SecondsTime(t);
    labels.dates[static_cast<std::size_t>(k)] = SecondsDate(t);
  }
  return labels;
}

}  // namespace

PlotRect DrawSplitBandsLayout(QPainter& painter, const GraphArea& area, const HeaderGeometry& header,
                              const LoggerState& state) {
  const int channels = static_cast<int>(std::min<std::uint32_t>(state.ChannelCount, MaxChannels));
  std::vector<int> shown;
  for (int c = 0; c < channels; ++c) {
    if (state.ChannelShown[static_cast<std::size_t>(c)] != 0) shown.push_back(c);
  }
  if (shown.empty()) {
    // Nothing to plot: the plot area stays white.
    FillOpaque(painter, QRectF(area.left, header.bottom + area.Py(1), area.Width(), area.bottom - header.bottom),
               Qt::white);
    return PlotRect{};
  }

  const int bands = static_cast<int>(shown.size());
  const double fontHeight = channels == 1 || bands == 1 ? header.rowHeight / 1.5 : header.rowHeight / (bands - 0.5);
  const QFont axisFont = GraphFont(fontHeight);
  const std::int64_t span = TimeSpan(state);
  const TimeLabels labels = TimedLabels(state, span);
  const GraphStatistics& stats = state.Statistics;

  PlotGeometry plot;
  std::vector<double> xs;
  for (int index = 0; index < bands; ++index) {
    const std::size_t c = static_cast<std::size_t>(shown[static_cast<std::size_t>(index)]);
    plot = BandPlot(area, header, index, bands);
    const double S = plot.columnWidth;
    const double B = plot.rowUnit;
    if (xs.empty()) xs = TimedReadingX(state, area, plot.left, plot.right - plot.left, static_cast<double>(span));
    DrawPlotGround(painter, area, plot, 5);
    DrawValueAxis(painter, area, plot,
                  ValueAxis{plot.left, plot.areaTop + B / 2, stats.channelAxisTop[c], stats.channelAxisStep[c], false},
                  axisFont);
    DrawTimeAxis(painter, area, plot, area.right - S / 4, 0.75 * B, labels, axisFont);
    painter.setPen(Qt::black);
    DrawBoxText(painter, plot.left + area.Px(10), plot.areaTop, S, B, Qt::AlignLeft | Qt::AlignVCenter,
                StoredText(state.UnitLabel[c]));
    DrawBoxText(painter, area.right - S / 2 + area.Px(10), plot.areaBottom - 2.5 * B, S / 2, B - area.Py(6),
                Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Time"));
    const ValueScale scale{plot.bottom, 5 * B, static_cast<double>(stats.channelAxisBottom[c]),
                           static_cast<double>(stats.channelAxisTop[c])};
    DrawChannelCurve(painter, area, state, static_cast<int>(c), xs, scale);
  }
  PlotRect rect = ToPlotRect(plot);
  rect.bottom = static_cast<int>(area.bottom - 1.5 * plot.rowUnit);
  return rect;
}

}  // namespace tarvin::render
