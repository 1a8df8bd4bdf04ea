/*
 * Draws the whole graph in two passes over one area: first the frame, then the curves, each handed
 * to one of three layouts picked from the statistics. Each pass works out the header geometry and
 * the widened axes afresh from its arguments, so the passes share only the text boxes and plot
 * hits that the caller gives to both. DrawGraph checks that there is something to draw, runs the
 * passes in that order and hands back what they collected.
 */
#include "render/GraphRenderer.h"

#include <QPainter>

#include "core/state/LoggerState.h"
#include "core/view/LimitAxes.h"
#include "render/GraphHeader.h"
#include "render/GraphLayouts.h"
#include "render/RasterFill.h"

namespace tarvin::render {
namespace {

enum class Layout { Common, Bands, Combined };

Layout LayoutOf(const LoggerState& state) {
  if (state.Statistics.displayMode == SplitBands) return Layout::Bands;
  // The combined layout needs three channels; with fewer, this mode falls through to the common
  // axis.
  if (state.Statistics.displayMode == ThCombined && state.ChannelCount >= 3) return Layout::Combined;
  return Layout::Common;
}

HeaderGeometry HeaderOf(const LoggerState& state, const GraphArea& area) {
  return ComputeHeader(area, state.ChannelCount, state.Statistics.headerChannelCount);
}

// Saves the painter's state, so each caller must end with a matching restore().
void BeginPass(QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
}

}  // namespace

bool CoversArea(const LoggerState& state, const GraphArea& area) {
  return state.ReadingCount > 0 && area.Width() >= 1.0 && area.Height() >= 1.0;
}

void DrawGraphFrame(QPainter& painter, const LoggerState& state, const GraphArea& area, TextBoxes& texts,
                    PlotHits& hits, const GraphOptions& options) {
  BeginPass(painter);
  const HeaderGeometry header = HeaderOf(state, area);
  DrawGraphHeader(painter, texts, area, header, state);
  // Header and plot paint everything but the line between them.
  FillOpaque(painter, QRectF(area.left, header.bottom, area.Width(), area.Py(1) + 1.0), Qt::white);
  // GraphPass keeps a reference to these axes, so they must be a named local that outlives the
  // pass.
  const GraphStatistics axes = AxesShowingLimits(state, options.limits);
  GraphPass pass{painter, area, header, state, texts, hits, options, axes};
  switch (LayoutOf(state)) {
    case Layout::Bands:
      DrawSplitBandsFrame(pass);
      break;
    case Layout::Combined:
      DrawThCombinedFrame(pass);
      break;
    case Layout::Common:
      DrawCommonAxisFrame(pass);
      break;
  }
  painter.restore();
}

void DrawGraphCurves(QPainter& painter, const LoggerState& state, const GraphArea& area, TextBoxes& texts,
                     PlotHits& hits, const GraphOptions& options) {
  BeginPass(painter);
  const HeaderGeometry header = HeaderOf(state, area);
  // Same inputs as in DrawGraphFrame, so the curves lie on the scale the frame's axes show;
  // different options in the two calls would part them.
  const GraphStatistics axes = AxesShowingLimits(state, options.limits);
  GraphPass pass{painter, area, header, state, texts, hits, options, axes};
  switch (LayoutOf(state)) {
    case Layout::Bands:
      DrawSplitBandsCurves(pass);
      break;
    case Layout::Combined:
      DrawThCombinedCurves(pass);
      break;
    case Layout::Common:
      DrawCommonAxisCurves(pass);
      break;
  }
  painter.restore();
}

PlotRect DrawGraph(QPainter& painter, const LoggerState& state, const GraphArea& area, DrawnGraph* drawn,
                   const GraphOptions& options) {
  // Cleared before the early return, so a reused `drawn` keeps nothing from an earlier drawing.
  if (drawn != nullptr) *drawn = DrawnGraph{};
  if (!CoversArea(state, area)) return PlotRect{};
  TextBoxes texts(QRectF(area.left, area.top, area.Width(), area.Height()));
  PlotHits hits;
  DrawGraphFrame(painter, state, area, texts, hits, options);
  DrawGraphCurves(painter, state, area, texts, hits, options);
  if (drawn != nullptr) {
    drawn->hits = hits;
    drawn->texts = texts.Texts();
  }
  return hits.plots.empty() ? PlotRect{} : hits.plots.back();
}

}  // namespace tarvin::render
