#pragma once
#include <set>

#include "gui/accessory/CAccessoryDlg.h"

namespace tarvin::gui {

// Where the GPRS module sends its readings: remote IP, port and APN. Reads
// them on opening; Write waits for that read, or for all three to be typed.
class CGprsSetupDlg : public CAccessoryDlg {
  Q_OBJECT
 public:
  CGprsSetupDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent = nullptr);
  QLineEdit* Ip() const { return ip_; }
  QLineEdit* Port() const { return port_; }
  QLineEdit* Apn() const { return apn_; }
  QPushButton* ReadButton() const { return read_; }
  QPushButton* WriteButton() const { return write_; }

  void OnAccessoryEvent(AccessoryEvent event, bool succeeded) override;

 private:
  // The fields take no more than the layout of the last read carries.
  void FitFields();
  void EnableWrite();

  QLineEdit* ip_;
  QLineEdit* port_;
  QLineEdit* apn_;
  QPushButton* read_;
  QPushButton* write_;
  bool settingsRead_ = false;
  std::set<const QLineEdit*> typed_;
};

}  // namespace tarvin::gui
