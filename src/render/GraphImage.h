#pragma once
#include <QImage>
#include <QSize>

#include "render/GraphArea.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::render {

// The graph as the window shows it at `size`: the teal ground when there are
// no readings. `plot` receives the plot rectangle when given.
QImage RenderGraphImage(const LoggerState& state, QSize size, PlotRect* plot = nullptr);

}  // namespace tarvin::render
