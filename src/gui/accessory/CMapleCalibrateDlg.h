#pragma once
#include "gui/accessory/CAccessoryDlg.h"

namespace tarvin::gui {

// The CO2 logger's calibration value: a value outside the sensor's range is
// refused, and the user is asked before one is written.
class CMapleCalibrateDlg : public CAccessoryDlg {
  Q_OBJECT
 public:
  CMapleCalibrateDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent = nullptr);
  QLineEdit* Value() const { return value_; }
  QPushButton* ReadButton() const { return read_; }
  QPushButton* SynsButton() const { return syns_; }

  void OnAccessoryEvent(AccessoryEvent event, bool succeeded) override;

 private:
  void Syns();

  QLineEdit* value_;
  QPushButton* read_;
  QPushButton* syns_;
};

}  // namespace tarvin::gui
