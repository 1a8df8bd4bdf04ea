#pragma once
#include "render/GraphArea.h"
#include "render/GraphGeometry.h"
#include "render/TextBoxes.h"

class QPainter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// Title, the summary row (channels, logs, begin, end) and one statistics row
// per header channel, with swatches and grid. Texts are cut to their cells.
void DrawGraphHeader(QPainter& painter, TextBoxes& texts, const GraphArea& area, const HeaderGeometry& header,
                     const LoggerState& state);

}  // namespace tarvin::render
