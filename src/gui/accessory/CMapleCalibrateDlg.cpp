/*
 * Reads the CO2 calibration value of the logger and writes a new one. Opening the dialog requests
 * nothing, so the field stays empty until the user types or a read succeeds. A write passes two
 * gates in Syns, the range check and then the user's confirmation, before the session gets the
 * value.
 */
#include "gui/accessory/CMapleCalibrateDlg.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/accessory/Co2CalibrationExchange.h"
#include "core/state/LoggerState.h"

namespace tarvin::gui {

CMapleCalibrateDlg::CMapleCalibrateDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts,
                                       QWidget* parent)
    : CAccessoryDlg(engine, accessories, prompts, parent) {
  setWindowTitle(QStringLiteral("Maple Calibrate"));
  value_ = new QLineEdit(this);
  // This only limits typing to what 16 bits hold. An empty field and numbers outside the sensor's
  // range are still possible here, so Syns checks again.
  value_->setValidator(new QIntValidator(0, 65535, value_));
  value_->setToolTip(QStringLiteral("The CO2 concentration the sensor sees now, %1 to %2 ppm.")
                         .arg(Co2CalibrationLowestPpm)
                         .arg(Co2CalibrationHighestPpm));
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
  connect(syns_, &QPushButton::clicked, this, &CMapleCalibrateDlg::Syns);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CMapleCalibrateDlg::Syns() {
  bool whole = false;
  const qint64 ppm = value_->text().trimmed().toLongLong(&whole);
  const std::string problem =
      whole ? Co2CalibrationProblem(ppm) : Co2CalibrationProblem(Co2CalibrationLowestPpm - 1);
  if (!problem.empty()) {
    prompts_.Message(this, QString::fromStdString(problem), MessageIcon::Warning);
    return;
  }
  const QString question = QStringLiteral("Calibrate the CO2 sensor to %1 ppm? Every later reading follows this value.")
                               .arg(ppm);
  // The question names the parsed number, the same one that is written on yes; any other answer
  // sends nothing.
  if (!prompts_.YesNo(this, question, windowTitle())) return;
  accessories_.WriteCalibration(engine_, static_cast<std::uint16_t>(ppm));
}

void CMapleCalibrateDlg::OnAccessoryEvent(AccessoryEvent event, bool succeeded) {
  if (event == AccessoryEvent::CalibrationRead && succeeded) {
    // The value comes from the logger state, not from the event, which carries only its kind and
    // its success.
    value_->setText(QString::number(State().Co2Calibration));
    Inform(QStringLiteral("read success!"));
  } else if (event == AccessoryEvent::CalibrationWritten) {
    Inform(QStringLiteral("syns success!"));
  }
}

}  // namespace tarvin::gui
