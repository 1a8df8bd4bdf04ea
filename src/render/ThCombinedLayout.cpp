#include <QPainter>

#include "core/state/LoggerState.h"
#include "render/ChannelCurve.h"
#include "render/GraphLayouts.h"
#include "render/GraphStyle.h"

namespace tarvin::render {

PlotRect DrawThCombinedLayout(QPainter& painter, const GraphArea& area, const HeaderGeometry& header,
                              const LoggerState& state) {
  const PlotGeometry plot = ThCombinedPlot(area, header);
  const GraphStatistics& stats = state.Statistics;
  const double S = plot.columnWidth;
  const double B = plot.rowUnit;
  DrawPlotGround(painter, area, plot, 5);

  const QFont axisFont = GraphFont(header.rowHeight / 1.7);
  DrawValueAxis(painter, area, plot, ValueAxis{plot.left, plot.top - B / 2, stats.axisTop, stats.axisStep, false},
                axisFont);
  DrawValueAxis(painter, area, plot,
                ValueAxis{plot.right, plot.top - B / 2, stats.humidityTop, stats.humidityStep, true}, axisFont);
  DrawTimeAxis(painter, area, plot, area.right - S / 4, B / 2, ReadingIndexLabels(state), axisFont);

  painter.setPen(Qt::black);
  DrawBoxText(painter, plot.left + area.Px(10), plot.areaTop, 2 * S, B, Qt::AlignLeft | Qt::AlignVCenter,
              QStringLiteral("Temperature/DP(%1)").arg(StoredText(state.UnitText[0])));
  const double humidityWidth = S - area.Px(10);
  DrawBoxText(painter, area.right - 1.5 * S - humidityWidth, plot.areaTop, humidityWidth, B,
              Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Humidity(%RH)"));
  DrawBoxText(painter, area.right - S / 2 + area.Px(10), plot.bottom - B, S / 2, B - area.Py(6),
              Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("Time"));

  const int n = std::clamp(state.ReadingCount, 0, static_cast<int>(MaxReadings));
  const std::vector<double> xs = EvenReadingX(area, n, plot.left, area.Width() - S);
  const ValueScale temperature{plot.bottom, 5 * B, static_cast<double>(stats.axisBottom),
                               static_cast<double>(stats.axisTop)};
  const ValueScale humidity{plot.bottom, 5 * B, static_cast<double>(stats.humidityBottom),
                            static_cast<double>(stats.humidityTop)};
  const int channels = static_cast<int>(std::min<std::uint32_t>(state.ChannelCount, 3));
  for (int c = 0; c < channels; ++c) {
    DrawChannelCurve(painter, area, state, c, xs, c == 1 ? humidity : temperature);
  }
  return ToPlotRect(plot);
}

}  // namespace tarvin::render
