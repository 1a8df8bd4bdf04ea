/*
 * Turns a combo box into a date field by keeping one item, whose text is the value, and opening a
 * calendar in place of the list. While the popup is open, picked_ and moved_ note what the user
 * did. Every way of closing it ends in PopupClosed, which uses these flags to settle the text and
 * then clears the popup pointers.
 */
#include "gui/records/CDatePickerCombo.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFrame>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tarvin::gui {

CDatePickerCombo::CDatePickerCombo(QWidget* parent) : QComboBox(parent) {
  // Editable gives the box a line edit that can show and select the text; read-only keeps the user
  // from typing in it.
  setEditable(true);
  lineEdit()->setReadOnly(true);
  addItem(QString());
}

void CDatePickerCombo::SetText(const QString& text) {
  // Item 0 and the line edit are set together, so the item and the shown text, which Text()
  // returns, agree.
  setItemText(0, text);
  setCurrentIndex(0);
  lineEdit()->setText(text);
  lineEdit()->selectAll();
}

void CDatePickerCombo::SetDate(const QDate& date) { SetText(date.toString(QStringLiteral("yyyyMMdd"))); }

QCalendarWidget* CDatePickerCombo::Calendar() const { return popup_ != nullptr ? calendar_ : nullptr; }

void CDatePickerCombo::showPopup() {
  if (popup_ != nullptr) return;
  // A plain popup window rather than a menu: a menu takes the Enter that ends
  // typing a year in the calendar's header as a choice and closes.
  popup_ = new QFrame(this, Qt::Popup);
  // The popup deletes itself after closing, so the pointers to it must be dropped at the close
  // event.
  popup_->setAttribute(Qt::WA_DeleteOnClose);
  popup_->setFrameShape(QFrame::StyledPanel);
  calendar_ = new QCalendarWidget(popup_);
  auto* layout = new QVBoxLayout(popup_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(calendar_);
  const QDate shown = QDate::fromString(Text(), QStringLiteral("yyyyMMdd"));
  // Text that is no date, such as the placeholder, leaves the calendar at its own default, today.
  // This runs before the signals are connected, so the preset does not count as a move.
  if (shown.isValid()) calendar_->setSelectedDate(shown);
  picked_ = false;
  moved_ = false;
  const auto pick = [this](const QDate& date) {
    // Set before close(), because closing runs PopupClosed, which would otherwise overwrite the
    // text.
    picked_ = true;
    SetDate(date);
    popup_->close();
  };
  connect(calendar_, &QCalendarWidget::clicked, this, pick);
  connect(calendar_, &QCalendarWidget::activated, this, pick);
  connect(calendar_, &QCalendarWidget::selectionChanged, this, [this] { moved_ = true; });
  connect(calendar_, &QCalendarWidget::currentPageChanged, this, [this] { moved_ = true; });
  popup_->installEventFilter(this);
  popup_->move(mapToGlobal(QPoint(0, height())));
  popup_->show();
  calendar_->setFocus();
}

bool CDatePickerCombo::eventFilter(QObject* watched, QEvent* event) {
  // The close event arrives before the popup is deleted, so PopupClosed can still read the
  // calendar.
  if (watched == popup_ && event->type() == QEvent::Close) PopupClosed();
  return QComboBox::eventFilter(watched, event);
}

void CDatePickerCombo::PopupClosed() {
  if (!picked_) {
    if (moved_ && calendar_->selectedDate().isValid()) {
      SetDate(calendar_->selectedDate());
    } else {
      // Replaces a date that was already in the field as well.
      SetText(QStringLiteral("Please select date"));
    }
  }
  popup_ = nullptr;
  calendar_ = nullptr;
}

}  // namespace tarvin::gui
