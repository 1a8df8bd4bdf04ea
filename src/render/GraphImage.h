#pragma once
#include <QImage>
#include <QSize>

#include "render/GraphRenderer.h"

namespace tarvin::render {

// The graph as the window shows it at `size`: the teal ground when there are
// no readings. `drawn` receives the plots and text boxes when given.
QImage RenderGraphImage(const LoggerState& state, QSize size, DrawnGraph* drawn = nullptr,
                        const GraphOptions& options = {});

}  // namespace tarvin::render
