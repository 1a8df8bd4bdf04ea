/*
 * Shows connect progress as a line of text over a bar that the dialog's own timer moves. The timer
 * follows visibility: the show event starts it and the hide event stops it, so callers only set
 * text and hide the window.
 */
#include "gui/link/CCommProgressDlg.h"

#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace tarvin::gui {
namespace {
constexpr int BarRange = 32;
constexpr int StepMs = 500;
}  // namespace

CCommProgressDlg::CCommProgressDlg(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint) {
  setWindowTitle(QStringLiteral("COMM"));
  text_ = new QLineEdit(this);
  text_->setReadOnly(true);
  bar_ = new QProgressBar(this);
  bar_->setRange(0, BarRange);
  bar_->setTextVisible(false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(bar_);
  resize(360, 80);
  connect(&timer_, &QTimer::timeout, this, &CCommProgressDlg::Step);
}

void CCommProgressDlg::ShowText(const QString& text) {
  text_->setText(text);
  // On a window already visible this sends no new show event, so changing the text does not
  // restart the bar.
  show();
  raise();
}

QString CCommProgressDlg::Text() const { return text_->text(); }
int CCommProgressDlg::Position() const { return bar_->value(); }

// Adds 2 and wraps within 1 to 31: from 1, (1 + 1) % 32 + 1 = 3; from 31, 32 % 32 + 1 = 1.
void CCommProgressDlg::Step() { bar_->setValue((bar_->value() + 1) % BarRange + 1); }

void CCommProgressDlg::showEvent(QShowEvent* event) {
  bar_->setValue(1);
  timer_.start(StepMs);
  QDialog::showEvent(event);
}

void CCommProgressDlg::hideEvent(QHideEvent* event) {
  timer_.stop();
  QDialog::hideEvent(event);
}

}  // namespace tarvin::gui
