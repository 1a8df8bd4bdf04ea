#include "gui/records/CDatePickerCombo.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QWidgetAction>

namespace tarvin::gui {

CDatePickerCombo::CDatePickerCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  lineEdit()->setReadOnly(true);
  addItem(QString());
}

void CDatePickerCombo::SetText(const QString& text) {
  setItemText(0, text);
  setCurrentIndex(0);
  lineEdit()->setText(text);
  lineEdit()->selectAll();
}

void CDatePickerCombo::SetDate(const QDate& date) { SetText(date.toString(QStringLiteral("yyyyMMdd"))); }

void CDatePickerCombo::showPopup() {
  QMenu popup(this);
  auto* calendar = new QCalendarWidget(&popup);
  const QDate shown = QDate::fromString(Text(), QStringLiteral("yyyyMMdd"));
  if (shown.isValid()) calendar->setSelectedDate(shown);
  auto* action = new QWidgetAction(&popup);
  action->setDefaultWidget(calendar);
  popup.addAction(action);
  bool picked = false;
  connect(calendar, &QCalendarWidget::clicked, &popup, [&](const QDate& date) {
    picked = true;
    SetDate(date);
    popup.close();
  });
  popup.exec(mapToGlobal(QPoint(0, height())));
  if (!picked) SetText(QStringLiteral("Please select date"));
}

}  // namespace tarvin::gui
