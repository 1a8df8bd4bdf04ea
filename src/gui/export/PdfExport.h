#pragma once
#include <QString>

#include "render/GraphOptions.h"

class QWidget;

namespace tarvin {
struct LoggerState;
struct SealCheck;
struct RecordAttestations;
}

namespace tarvin::gui {

// The chosen name with ".pdf" appended unless it already ends in ".pdf" in
// any letter case.
QString PdfFileName(const QString& chosen);

// Writes the PDF report with a progress window the user can cancel. On
// failure `error` holds the message to show; it is empty when cancelled.
bool ExportPdfReport(QWidget* parent, const LoggerState& state, const QString& file, QString& error,
                     const render::GraphOptions& graph, const SealCheck* seal = nullptr,
                     const RecordAttestations* trail = nullptr);

}  // namespace tarvin::gui
