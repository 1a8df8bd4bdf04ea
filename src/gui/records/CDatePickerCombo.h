#pragma once
#include <QComboBox>
#include <QDate>

class QCalendarWidget;
class QFrame;

namespace tarvin::gui {

// A date field whose drop-down is a month calendar: picking a day writes it
// as YYYYMMDD, closing the calendar without touching it writes
// "Please select date". Moving through the calendar by typing a year or by
// the keys counts as choosing the day it then shows.
class CDatePickerCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit CDatePickerCombo(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const { return currentText(); }
  void SetDate(const QDate& date);
  void showPopup() override;
  // The calendar while it is shown, else null.
  QCalendarWidget* Calendar() const;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void PopupClosed();
  QFrame* popup_ = nullptr;
  QCalendarWidget* calendar_ = nullptr;
  bool picked_ = false;
  bool moved_ = false;
};

}  // namespace tarvin::gui
