#include "render/GraphRenderer.h"

#include <QPainter>

#include "core/state/LoggerState.h"
#include "render/GraphHeader.h"
#include "render/GraphLayouts.h"
#include "render/RasterFill.h"

namespace tarvin::render {

bool CoversArea(const LoggerState& state, const GraphArea& area) {
  return state.ReadingCount > 0 && area.Width() >= 1.0 && area.Height() >= 1.0;
}

PlotRect DrawGraph(QPainter& painter, const LoggerState& state, const GraphArea& area) {
  if (!CoversArea(state, area)) return PlotRect{};
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const GraphStatistics& stats = state.Statistics;
  const HeaderGeometry header = ComputeHeader(area, state.ChannelCount, stats.headerChannelCount);
  DrawGraphHeader(painter, area, header, state);
  // Header and plot paint everything but the line between them.
  FillOpaque(painter, QRectF(area.left, header.bottom, area.Width(), area.Py(1) + 1.0), Qt::white);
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
