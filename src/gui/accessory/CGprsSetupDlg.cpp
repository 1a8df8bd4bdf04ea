/*
 * Shows and writes the remote address, port and APN of the GPRS module. Opening the dialog starts
 * a read, whose report fills the fields and enables Write; typing in all three fields enables it
 * too. Field lengths follow the layout flag in the logger state and are set on opening and again
 * after each successful read.
 */
#include "gui/accessory/CGprsSetupDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accessory/GprsExchange.h"
#include "core/state/LoggerState.h"

namespace tarvin::gui {

CGprsSetupDlg::CGprsSetupDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent)
    : CAccessoryDlg(engine, accessories, prompts, parent) {
  setWindowTitle(QStringLiteral("GPRS Setup"));
  ip_ = new QLineEdit(this);
  port_ = new QLineEdit(this);
  apn_ = new QLineEdit(this);
  FitFields();
  read_ = Button(QStringLiteral("Read"));
  write_ = Button(QStringLiteral("Write"));
  QPushButton* cancel = Button(QStringLiteral("Cancel"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Remote IP:"), this), 0, 0);
  layout->addWidget(ip_, 0, 1, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("Remote Port:"), this), 1, 0);
  layout->addWidget(port_, 1, 1, 1, 2);
  layout->addWidget(new QLabel(QStringLiteral("APN:"), this), 2, 0);
  layout->addWidget(apn_, 2, 1, 1, 2);
  layout->addWidget(read_, 3, 0);
  layout->addWidget(write_, 3, 1);
  layout->addWidget(cancel, 3, 2);

  connect(read_, &QPushButton::clicked, this, [this] { accessories_.ReadGprs(engine_); });
  connect(write_, &QPushButton::clicked, this, [this] {
    accessories_.WriteGprs(engine_, {StoredText(ip_->text()), StoredText(port_->text()), StoredText(apn_->text())});
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The write carries all three fields: each must be the module's own or
  // typed by the user, never the blank the dialog opens with.
  for (QLineEdit* edit : {ip_, port_, apn_}) {
    // textEdited is emitted for the user's typing but not for setText, so filling the fields from
    // a read never counts as typed.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] {
      typed_.insert(edit);
      EnableWrite();
    });
  }
  EnableWrite();
  accessories_.ReadGprs(engine_);
}

// The set holds each field once, so three edits of the port still count as one field. A field that
// was typed in and then cleared stays counted.
void CGprsSetupDlg::EnableWrite() { write_->setEnabled(settingsRead_ || typed_.size() == 3); }

void CGprsSetupDlg::FitFields() {
  const GprsFieldWidths widths = GprsWidths(State().LongGprsLayout ? GprsLayout::Long : GprsLayout::Short);
  ip_->setMaxLength(static_cast<int>(widths.ip));
  port_->setMaxLength(static_cast<int>(widths.port));
  apn_->setMaxLength(static_cast<int>(widths.apn));
}

void CGprsSetupDlg::OnAccessoryEvent(AccessoryEvent event, bool succeeded) {
  if (event != AccessoryEvent::GprsRead || !succeeded) return;
  settingsRead_ = true;
  EnableWrite();
  // Must come before the setText calls: QLineEdit cuts text at its maximum length, so a long value
  // would be shortened by the limits of the previous layout.
  FitFields();
  const GprsSettings& gprs = State().Gprs;
  ip_->setText(ShownText(gprs.ip));
  port_->setText(ShownText(gprs.port));
  apn_->setText(ShownText(gprs.apn));
}

}  // namespace tarvin::gui
