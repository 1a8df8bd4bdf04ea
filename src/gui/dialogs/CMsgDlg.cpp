/*
 * Shows a text with OK and Cancel, either as a plain modal question or as a progress window. The
 * running_ flag and the buttons' enabled states together decide what closing does: SetRunning
 * holds the dialog open, and SetButtonsEnabled ends that phase.
 */
#include "gui/dialogs/CMsgDlg.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvin::gui {

CMsgDlg::CMsgDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Message"));
  text_ = new QPlainTextEdit(this);
  text_->setReadOnly(true);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addLayout(buttons);
  resize(420, 220);
}

void CMsgDlg::SetText(const QString& text) {
  text_->setPlainText(text);
  // Paints at once, so a progress step shows even if the caller does not return to the event loop.
  text_->repaint();
}

QString CMsgDlg::Text() const { return text_->toPlainText(); }

void CMsgDlg::SetButtonsEnabled(bool enabled) {
  // Cleared for false as well: with both buttons off and nothing running, reject does nothing at
  // all.
  running_ = false;
  ok_->setEnabled(enabled);
  cancel_->setEnabled(enabled);
}

bool CMsgDlg::ButtonsEnabled() const { return ok_->isEnabled(); }

void CMsgDlg::SetRunning(bool cancellable) {
  running_ = true;
  ok_->setEnabled(false);
  cancel_->setEnabled(cancellable);
}

void CMsgDlg::reject() {
  // While a download runs Cancel stops it and the dialog stays to show what
  // was kept; without a Cancel, Escape cannot close it either.
  if (running_) {
    if (cancel_->isEnabled()) emit CancelRequested();
    return;
  }
  // Escape and the window's close button also arrive here, so they close the dialog only while OK
  // is enabled.
  if (ButtonsEnabled()) QDialog::reject();
}

bool CMsgDlg::Show(QWidget* parent, const QString& text) {
  CMsgDlg dialog(parent);
  dialog.SetText(text);
  return dialog.exec() == QDialog::Accepted;
}

bool CMsgDlg::Confirm(QWidget* parent, const QString& text) {
  CMsgDlg dialog(parent);
  dialog.SetText(text);
  dialog.ok_->setDefault(false);
  // Without this, OK could become the default again on gaining focus, and Enter would accept.
  dialog.ok_->setAutoDefault(false);
  dialog.cancel_->setDefault(true);
  dialog.cancel_->setFocus();
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace tarvin::gui
