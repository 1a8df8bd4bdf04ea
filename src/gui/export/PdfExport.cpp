/*
 * Completes the chosen file name and runs the report writer behind a progress dialog, which the
 * writer drives through a page callback.
 */
#include "gui/export/PdfExport.h"

#include <QApplication>
#include <QProgressDialog>

#include "render/report/PdfReport.h"

namespace tarvin::gui {

QString PdfFileName(const QString& chosen) {
  if (chosen.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) return chosen;
  return chosen + QStringLiteral(".pdf");
}

bool ExportPdfReport(QWidget* parent, const LoggerState& state, const QString& file, QString& error,
                     const render::GraphOptions& graph, const SealCheck* seal, const RecordAttestations* trail) {
  QProgressDialog progress(QStringLiteral("Writing the PDF report..."), QStringLiteral("Cancel"), 0, 1, parent);
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(500);
  // The page count arrives only with this call, so it replaces the range of 0 to 1 set above.
  const auto onPage = [&progress](int page, int pages) {
    progress.setMaximum(pages);
    progress.setValue(page);
    // Delivers a waiting click on Cancel, so that the result returned below reflects it.
    QApplication::processEvents();
    return !progress.wasCanceled();
  };
  return render::WritePdfReport(state, file, error, onPage, graph, seal, trail);
}

}  // namespace tarvin::gui
