#pragma once
#include "render/GraphArea.h"
#include "render/GraphGeometry.h"
#include "render/PlotFrame.h"

class QPainter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// The plot below the header in each display mode; each returns its PlotRect.
PlotRect DrawCommonAxisLayout(QPainter& painter, const GraphArea& area, const HeaderGeometry& header,
                              const LoggerState& state);
PlotRect DrawSplitBandsLayout(QPainter& painter, const GraphArea& area, const HeaderGeometry& header,
                              const LoggerState& state);
PlotRect DrawThCombinedLayout(QPainter& painter, const GraphArea& area, const HeaderGeometry& header,
                              const LoggerState& state);

// Time labels taken from readings k x n / 6 - 1 (0 when negative), k = 0..6.
TimeLabels ReadingIndexLabels(const LoggerState& state);

}  // namespace tarvin::render
