#pragma once
#include <QSize>

#include "render/GraphOptions.h"

class QPagedPaintDevice;
class QPrinter;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// Prints the graph on one landscape page, every screen pixel quantity scaled
// by page size / client size. False when the printer could not be started.
bool PrintGraph(QPrinter& printer, const LoggerState& state, QSize clientSize,
                const render::GraphOptions& options = {});

}  // namespace tarvin::gui
