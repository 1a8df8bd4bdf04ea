#pragma once
#include <QDialog>
#include <string>
#include <vector>

class QComboBox;

namespace tarvin::gui {

// "USB COMM Port": picks the port every later connection starts at.
class CDSLCom : public QDialog {
  Q_OBJECT
 public:
  CDSLCom(const std::vector<std::string>& ports, QWidget* parent = nullptr);
  // The selected port's device path; empty when none was listed.
  std::string SelectedPort() const;

 private:
  QComboBox* list_;
};

}  // namespace tarvin::gui
