#include "render/GraphRenderer.h"

#include <QPainter>

#include "core/state/LoggerState.h"
#include "render/GraphHeader.h"
#include "render/GraphLayouts.h"

namespace tarvin::render {

PlotRect DrawGraph(QPainter& painter, const LoggerState& state, const GraphArea& area) {
  if (state.ReadingCount <= 0 || area.Width() < 1.0 || area.Height() < 1.0) return PlotRect{};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(area.left, area.top, area.Width(), area.Height()), Qt::white);

  const GraphStatistics& stats = state.Statistics;
  const HeaderGeometry header = ComputeHeader(area, state.ChannelCount, stats.headerChannelCount);
  DrawGraphHeader(painter, area, header, state);
  PlotRect plot;
  if (stats.displayMode == SplitBands) {
    plot = DrawSplitBandsLayout(painter, area, header, state);
  } else if (stats.displayMode == ThCombined && state.ChannelCount >= 3) {
    plot = DrawThCombinedLayout(painter, area, header, state);
  } else {
    plot = DrawCommonAxisLayout(painter, area, header, state);
  }
  painter.restore();
  return plot;
}

}  // namespace tarvin::render
