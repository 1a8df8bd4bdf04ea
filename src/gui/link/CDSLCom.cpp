/*
 * Offers the given serial ports in a drop-down and closes with accept on OK or reject on Exit. The
 * choice is not stored apart: SelectedPort reads it from the list, so the dialog object must still
 * exist when the caller asks.
 */
#include "gui/link/CDSLCom.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvin::gui {

CDSLCom::CDSLCom(const std::vector<std::string>& ports, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("USB COMM Port"));
  list_ = new QComboBox(this);
  for (const std::string& port : ports) list_->addItem(QString::fromStdString(port));
  // The last port found is the one offered.
  list_->setCurrentIndex(list_->count() - 1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  auto* exit = new QPushButton(QStringLiteral("Exit"), this);
  // Enter presses OK, so the preselected port can be taken without the mouse.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("COM Port:"), this));
  row->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(exit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addLayout(buttons);
}

std::string CDSLCom::SelectedPort() const { return list_->currentText().toStdString(); }

}  // namespace tarvin::gui
