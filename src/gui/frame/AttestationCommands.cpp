// The main window's commands that put a name to a record: acknowledging an
// excursion and signing a report.
#include <QTableWidget>

#include "core/archive/RecordInView.h"
#include "core/state/LoggerState.h"
#include "gui/export/PdfExport.h"
#include "gui/frame/CMainFrame.h"
#include "gui/view/CAcknowledgeDlg.h"
#include "gui/view/CLoggerView.h"
#include "gui/view/CStatisticsPane.h"

namespace tarvin::gui {

void CMainFrame::OnAcknowledgeExcursion(int row) {
  const NumberedExcursion* shown = statistics_->ExcursionAt(row);
  const QTableWidgetItem* text = statistics_->Excursions()->item(row, 0);
  if (shown == nullptr || text == nullptr) return;
  // A copy: the pane may be filled again while the question is open.
  const NumberedExcursion excursion = *shown;
  CAcknowledgeDlg dialog(text->text(), this);
  if (prompts_->Run(dialog) != QDialog::Accepted) return;
  const Result<AuditEntry> entry =
      AcknowledgeInView(state_, documentSha256_, StatisticsInForce(), excursion, dialog.Comment().toStdString());
  if (!entry) {
    ShowMessage(QStringLiteral("The excursion was not acknowledged. %1").arg(QString::fromStdString(entry.error())),
                MessageIcon::Stop);
    return;
  }
  ReadDocumentTrail();
  RefreshStatistics();
}

RecordAttestations CMainFrame::AttestationsOfSeal(const std::optional<SealCheck>& seal) const {
  if (!seal) return {};
  Result<RecordAttestations> trail = AttestationsOf(state_.DataFolder, seal->sha256);
  return trail ? std::move(trail.value()) : RecordAttestations{};
}

void CMainFrame::OnSavePdf() {
  const QString whyNoSignature = documentSha256_.empty()
                                     ? QStringLiteral("Only the report of a saved record file can be signed.")
                                     : QString();
  PdfSaveChoice choice;
  const QString chosen = AskSavePathWith(QStringLiteral("pdf"), [&](const QString& suggested) {
    choice = prompts_->SavePdfFileName(this, QStringLiteral("pdf(*.pdf)"), suggested, whyNoSignature);
    return choice.file;
  });
  if (chosen.isEmpty()) return;
  const QString file = PdfFileName(chosen);
  const std::optional<SealCheck> seal = CheckDocumentSeal();
  // The excursions show the acknowledgements the audit trail holds for the
  // record. A report shows only its own signature, kept in the trail first,
  // bound to the record; other reports' signatures are not this one's.
  RecordAttestations shown = AttestationsOfSeal(seal);
  shown.signatures.clear();
  if (!choice.signAs.isEmpty()) {
    Result<RecordSignature> signature = SignInView(state_, documentSha256_, choice.signAs.toStdString(),
                                                   choice.meaning.toStdString(), file.toStdString());
    if (!signature) {
      ShowMessage(QStringLiteral("The report was not saved: it cannot be signed. %1")
                      .arg(QString::fromStdString(signature.error())),
                  MessageIcon::Stop);
      return;
    }
    shown.signatures.push_back(std::move(signature.value()));
  }
  QString error;
  if (ExportPdfReport(this, state_, file, error, view_->Options(), seal ? &*seal : nullptr, &shown)) {
    ShowMessage(QStringLiteral("Success!"), MessageIcon::None);
  } else if (!error.isEmpty()) {
    ShowMessage(error, MessageIcon::Stop);
  }
}

}  // namespace tarvin::gui
