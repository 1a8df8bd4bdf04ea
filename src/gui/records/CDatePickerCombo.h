#pragma once
#include <QComboBox>
#include <QDate>

namespace tarvin::gui {

// A date field whose drop-down is a month calendar: picking a day writes it
// as YYYYMMDD, closing the calendar without a choice writes
// "Please select date".
class CDatePickerCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit CDatePickerCombo(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const { return currentText(); }
  void SetDate(const QDate& date);
  void showPopup() override;
};

}  // namespace tarvin::gui
