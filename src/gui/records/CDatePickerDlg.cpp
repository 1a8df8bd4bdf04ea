/*
 * Lets the user enter a start and an end moment and hands them on as a query. The fields
 * themselves are the only state: Start and End convert what they show at the time of the call, and
 * OnQuery passes both through QueryDatesChosen before it emits either QueryRequested or
 * DatesMissing. StartAtReadings presets the fields from the stamps of the loaded readings.
 */
#include "gui/records/CDatePickerDlg.h"

#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimeEdit>

#include "gui/records/CDatePickerCombo.h"

namespace tarvin::gui {
namespace {

// Packs the time as the decimal digits HHMMSS: 09:05:07 gives 9 * 10000 + 5 * 100 + 7 = 90507.
// Later times of a day give larger numbers, but the difference of two values is not a number of
// seconds.
std::int32_t TimeValue(const QTimeEdit* edit) {
  const QTime t = edit->time();
  return t.hour() * 10000 + t.minute() * 100 + t.second();
}

QDateTime StampDateTime(const TimeStamp& stamp) {
  // The length is passed along, so the stamp needs no terminating zero.
  const QString text = QString::fromLatin1(stamp.data(), static_cast<qsizetype>(stamp.size()));
  // The text must match the whole pattern of 14 digits; anything else gives an invalid QDateTime,
  // which StartAtReadings checks for.
  return QDateTime::fromString(text, QStringLiteral("yyyyMMddHHmmss"));
}

QTimeEdit* MakeTimeEdit(QWidget* parent) {
  auto* edit = new QTimeEdit(QTime(0, 0, 0), parent);
  // Seconds are shown so that they can be edited, since they are part of the query value.
  edit->setDisplayFormat(QStringLiteral("HH:mm:ss"));
  return edit;
}

}  // namespace

CDatePickerDlg::CDatePickerDlg(QWidget* parent) : QWidget(parent) {
  fromDate_ = new CDatePickerCombo(this);
  toDate_ = new CDatePickerCombo(this);
  // The default range: today at 00:00:00 at both ends.
  fromDate_->SetDate(QDate::currentDate());
  toDate_->SetDate(QDate::currentDate());
  fromTime_ = MakeTimeEdit(this);
  toTime_ = MakeTimeEdit(this);
  query_ = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Query"), this);
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("From:"), this), 0, 0);
  layout->addWidget(fromDate_, 0, 1);
  layout->addWidget(fromTime_, 0, 2);
  layout->addWidget(new QLabel(QStringLiteral("To:"), this), 1, 0);
  layout->addWidget(toDate_, 1, 1);
  layout->addWidget(toTime_, 1, 2);
  layout->addWidget(query_, 2, 1, 1, 2);
  layout->setRowStretch(3, 1);
  connect(query_, &QPushButton::clicked, this, &CDatePickerDlg::OnQuery);
}

QueryMoment CDatePickerDlg::Start() const {
  // The date comes from the field's text, which may be the combo's "Please select date" rather
  // than a date; OnQuery checks for that.
  return QueryMoment{QueryDateFromText(fromDate_->Text().toStdString()), TimeValue(fromTime_)};
}

QueryMoment CDatePickerDlg::End() const {
  return QueryMoment{QueryDateFromText(toDate_->Text().toStdString()), TimeValue(toTime_)};
}

void CDatePickerDlg::StartAtReadings(const TimeStamp& first, const TimeStamp& last) {
  const QDateTime from = StampDateTime(first);
  // One second later may fall on the next day: 20240131235959 becomes 1 February, 00:00:00. An
  // invalid stamp stays invalid.
  const QDateTime to = StampDateTime(last).addSecs(1);
  // Both ends must be readable before a field is touched, so the range is never half replaced.
  if (!from.isValid() || !to.isValid()) return;
  fromDate_->SetDate(from.date());
  fromTime_->setTime(from.time());
  toDate_->SetDate(to.date());
  toTime_->setTime(to.time());
}

void CDatePickerDlg::OnQuery() {
  // Read once into locals, so the values checked are the values emitted.
  const QueryMoment start = Start();
  const QueryMoment end = End();
  if (!QueryDatesChosen(start, end)) {
    emit DatesMissing();
    return;
  }
  emit QueryRequested(start, end);
}

}  // namespace tarvin::gui
