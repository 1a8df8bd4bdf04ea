#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// "System": the option switches, the data folder and the management password.
class COptionsDlg : public QDialog {
  Q_OBJECT
 public:
  COptionsDlg(LoggerState& state, bool connected, QWidget* parent = nullptr);
  QCheckBox* ExcelComma() const { return excelComma_; }
  QCheckBox* EqualTimeLabels() const { return equalTimeLabels_; }
  QCheckBox* KeepRawBytes() const { return keepRawBytes_; }
  QCheckBox* DewPoint() const { return dewPoint_; }
  QLineEdit* Path() const { return path_; }
  // The data folder chosen with "catalog" takes effect at once, even if the
  // dialog is then cancelled.
  void ChooseDataFolder(const QString& folder);

 signals:
  void DataFolderChanged();

 protected:
  void accept() override;

 private:
  void ShowPath();
  LoggerState& state_;
  QCheckBox* excelComma_;
  QCheckBox* equalTimeLabels_;
  QCheckBox* keepRawBytes_;
  QCheckBox* requireReason_;
  QCheckBox* dewPoint_;
  QCheckBox* combined_;
  QCheckBox* highLow_;
  QCheckBox* deleteAfterSync_;
  QLineEdit* path_;
  QLineEdit* password_;
};

}  // namespace tarvin::gui
