// The window's workbook and CSV commands: Save To Excel, Save As CSV and Data Imput.
#include <QApplication>
#include <QFileInfo>

#include "core/archive/AuditRecorder.h"
#include "core/export/CsvExport.h"
#include "core/export/WorkbookExport.h"
#include "core/export/WorkbookImport.h"
#include "core/state/LoggerState.h"
#include "gui/frame/CMainFrame.h"
#include "gui/records/CFileListPane.h"

namespace tarvin::gui {
namespace {

// The workbook filter serves both the Excel export and the import.
const QString WorkbookFilter = QStringLiteral("Excel File(*.xlsx)");
const QString CsvFilter = QStringLiteral("CSV File(*.csv)");
// Says in Chinese that the import succeeded; it opens the message of OnDataImport.
const QString ImportedText = QStringLiteral("导入成功");

// A wait cursor for as long as the object lives.
class BusyCursor {
 public:
  // Qt keeps override cursors on a stack, so each set needs exactly one restore.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  // A copy would restore the cursor a second time, hence no copying.
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

QString SavedText(const QString& file) { return QStringLiteral("Save logs to %1 successfully!").arg(file); }

}  // namespace

void CMainFrame::OnSaveExcel() {
  const QString chosen = AskSavePath(WorkbookFilter, QStringLiteral("xlsx"));
  if (chosen.isEmpty()) return;
  // The name is settled before the export, so the file written and the file named in the message
  // are the same.
  const QString file = QString::fromStdString(WorkbookFileName(chosen.toStdString()).string());
  // The lambda ends the life of the busy cursor before a message box opens, on success and failure
  // alike.
  const Result<void> result = [&] {
    BusyCursor busy;
    return ExportWorkbook(state_, file.toStdString());
  }();
  if (!result) return ShowMessage(QString::fromStdString(result.error()), MessageIcon::Stop);
  ShowMessage(SavedText(file), MessageIcon::Information);
}

void CMainFrame::OnSaveCsv() {
  QString file = AskSavePath(CsvFilter, QStringLiteral("csv"));
  if (file.isEmpty()) return;
  // Only the file name is searched for a dot, not its folders: log becomes log.csv, while log.txt
  // is kept.
  if (!QFileInfo(file).fileName().contains(QLatin1Char('.'))) file += QStringLiteral(".csv");
  const Result<void> result = ExportCsv(state_, file.toStdString());
  if (!result) return ShowMessage(QString::fromStdString(result.error()), MessageIcon::Stop);
  ShowMessage(SavedText(file), MessageIcon::Information);
}

void CMainFrame::OnDataImport() {
  const QString book = prompts_->OpenFileName(this, WorkbookFilter);
  if (book.isEmpty()) return;
  const Result<ImportedWorkbook> result = [&] {
    BusyCursor busy;
    return ImportWorkbook(state_, book.toStdString());
  }();
  if (!result) return ShowMessage(QString::fromStdString(result.error()), MessageIcon::Stop);
  // Reached only after a successful import. The file is catalogued and audited before the list is
  // refreshed, so the refresh comes after the new entry.
  CatalogueSaved(result->path, RecordSource::Import);
  Logger().Audit().Record(RecordFileEvent("import", result->path));
  fileList_->Refresh();
  RedrawGraph();
  // One message: that it worked, the file it made and what was left out.
  QString text = ImportedText + QStringLiteral("\n") +
                 QStringLiteral("Saved as %1.").arg(QString::fromStdString(result->path.string()));
  if (!result->notes.empty()) text += QStringLiteral("\n") + QString::fromStdString(result->notes);
  // Notes mean something was left out, so the message then carries a warning icon.
  ShowMessage(text, result->notes.empty() ? MessageIcon::Information : MessageIcon::Warning);
}

}  // namespace tarvin::gui
