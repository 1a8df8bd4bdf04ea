#pragma once
#include <QSize>
#include <QString>
#include <string>

#include "render/GraphOptions.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// The chosen name with ".bmp" appended unless it already ends in exactly
// ".bmp" (lower case) and is at least 5 characters long.
QString BitmapFileName(const QString& chosen);

// Renders the graph at the window's client size into a 16-bit bitmap.
bool ExportGraphBitmap(const LoggerState& state, QSize clientSize, const QString& file, std::string& error,
                       const render::GraphOptions& options = {});

}  // namespace tarvin::gui
