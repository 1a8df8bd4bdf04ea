/*
 * Shows and changes one calibration value between 0 and 65535. Read and Syns start exchanges on
 * the accessory session, and their outcome comes back through OnAccessoryEvent. The value read is
 * taken from the logger state, so the field changes when the event arrives and not when the button
 * is pressed.
 */
#include "gui/accessory/CMapleCalibrateDlg.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/state/LoggerState.h"

namespace tarvin::gui {

CMapleCalibrateDlg::CMapleCalibrateDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts,
                                       QWidget* parent)
    : CAccessoryDlg(engine, accessories, prompts, parent) {
  setWindowTitle(QStringLiteral("Maple Calibrate"));
  value_ = new QLineEdit(this);
  // The sensor keeps 16 bits; a larger value would arrive changed.
  value_->setValidator(new QIntValidator(0, 65535, value_));
  read_ = Button(QStringLiteral("Read"));
  syns_ = Button(QStringLiteral("Syns"));
  QPushButton* cancel = Button(QStringLiteral("Cancel"));
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Calibrate Value:"), this), 0, 0);
  layout->addWidget(value_, 0, 1, 1, 2);
  layout->addWidget(read_, 1, 0);
  layout->addWidget(syns_, 1, 1);
  layout->addWidget(cancel, 1, 2);

  connect(read_, &QPushButton::clicked, this, [this] { accessories_.ReadCalibration(engine_); });
  connect(syns_, &QPushButton::clicked, this, [this] {
    // The validator filters typing but lets unfinished input stand, such as an empty field, so the
    // whole text is checked again here. The test has to come before the cast to 16 bits, where
    // 65536 would become 0.
    if (!value_->hasAcceptableInput()) {
      prompts_.Message(this, QStringLiteral("The calibration value must be a whole number from 0 to 65535."),
                       MessageIcon::Warning);
      return;
    }
    accessories_.WriteCalibration(engine_, static_cast<std::uint16_t>(value_->text().toUInt()));
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CMapleCalibrateDlg::OnAccessoryEvent(AccessoryEvent event, bool succeeded) {
  // A failed read matches neither branch, so the field keeps its text and no notice appears.
  if (event == AccessoryEvent::CalibrationRead && succeeded) {
    value_->setText(QString::number(State().Co2Calibration));
    Inform(QStringLiteral("read success!"));
  } else if (event == AccessoryEvent::CalibrationWritten) {
    Inform(QStringLiteral("syns success!"));
  }
}

}  // namespace tarvin::gui
