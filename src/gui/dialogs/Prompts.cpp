/*
 * Carries out the window's prompts with modal dialogs: Qt's message boxes and file dialogs,
 * CMsgDlg for long texts and CSavePdfDlg for reports. Each dialog lives only for its call, so
 * answers are turned into plain values before returning. Cancelling gives the harmless result:
 * false, an empty name or ThreeWayAnswer::Cancel.
 */
#include "gui/dialogs/Prompts.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>

#include "gui/dialogs/CMsgDlg.h"
#include "gui/dialogs/CSavePdfDlg.h"

namespace tarvin::gui {
namespace {

QMessageBox::Icon ToIcon(MessageIcon icon) {
  // There is no default case, so a compiler can warn when a new MessageIcon is not handled; a
  // value outside the list gets no icon.
  switch (icon) {
    case MessageIcon::Stop:
      return QMessageBox::Critical;
    case MessageIcon::Information:
      return QMessageBox::Information;
    case MessageIcon::Warning:
      return QMessageBox::Warning;
    case MessageIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void Prompts::Message(QWidget* parent, const QString& text, MessageIcon icon) {
  QMessageBox box(ToIcon(icon), QStringLiteral("Tarvin"), text, QMessageBox::Ok, parent);
  box.exec();
}

bool Prompts::MessageDialog(QWidget* parent, const QString& text) { return CMsgDlg::Show(parent, text); }

bool Prompts::YesNo(QWidget* parent, const QString& text, const QString& title) {
  // No is the default button, and closing the box without choosing also counts as no, since the
  // result is compared with Yes.
  return QMessageBox::question(parent, title.isEmpty() ? QStringLiteral("Tarvin") : title, text,
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool Prompts::Confirm(QWidget* parent, const QString& text) { return CMsgDlg::Confirm(parent, text); }

ThreeWayAnswer Prompts::ThreeWay(QWidget* parent, const QString& text, const QString& title, const QString& first,
                                 const QString& second) {
  QMessageBox box(QMessageBox::Question, title.isEmpty() ? QStringLiteral("Tarvin") : title, text,
                  QMessageBox::NoButton, parent);
  // Both choices have the same role, so they are told apart by comparing the clicked button with
  // these pointers, not by the result of exec.
  QPushButton* firstButton = box.addButton(first, QMessageBox::AcceptRole);
  QPushButton* secondButton = box.addButton(second, QMessageBox::AcceptRole);
  box.addButton(QMessageBox::Cancel);
  box.exec();
  if (box.clickedButton() == firstButton) return ThreeWayAnswer::First;
  if (box.clickedButton() == secondButton) return ThreeWayAnswer::Second;
  // Reached for the Cancel button and for Escape, which Qt maps to it.
  return ThreeWayAnswer::Cancel;
}

QString Prompts::SaveFileName(QWidget* parent, const QString& filter, const QString& suggested) {
  return QFileDialog::getSaveFileName(parent, QString(), suggested, filter);
}

PdfSaveChoice Prompts::SavePdfFileName(QWidget* parent, const QString& filter, const QString& suggested,
                                       const QString& whyNoSignature) {
  CSavePdfDlg dialog(parent, filter, suggested, whyNoSignature);
  // The empty choice has no file, which is how the caller knows of a cancel.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  // Copied out while the dialog still exists. The name and meaning are passed on even when the
  // name is empty, so the caller must test signAs.
  return {dialog.selectedFiles().front(), dialog.SignAs(), dialog.Meaning()};
}

QString Prompts::OpenFileName(QWidget* parent, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

// fromLocalFile takes the text as a path, so a name such as "run#2.pdf" is not cut at the "#" as a
// parsed address would be.
bool Prompts::OpenExternally(const QString& file) { return QDesktopServices::openUrl(QUrl::fromLocalFile(file)); }

int Prompts::Run(QDialog& dialog) { return dialog.exec(); }

}  // namespace tarvin::gui
