#pragma once
#include <QWidget>

#include "core/records/QueryReadings.h"
#include "core/state/Limits.h"

class QTimeEdit;
class QPushButton;

namespace tarvin::gui {

class CDatePickerCombo;

// "Query": a start and an end date and time; the Query button narrows the
// readings in view to that window of the record file.
class CDatePickerDlg : public QWidget {
  Q_OBJECT
 public:
  explicit CDatePickerDlg(QWidget* parent = nullptr);
  CDatePickerCombo* FromDate() const { return fromDate_; }
  CDatePickerCombo* ToDate() const { return toDate_; }
  QTimeEdit* FromTime() const { return fromTime_; }
  QTimeEdit* ToTime() const { return toTime_; }
  QPushButton* QueryButton() const { return query_; }
  // The four query values as the fields show them now.
  QueryMoment Start() const;
  QueryMoment End() const;
  // Starts the fields at the first reading and just after the last, so a
  // query left as it is keeps every reading.
  void StartAtReadings(const TimeStamp& first, const TimeStamp& last);

 signals:
  // The dates passed the check; run the query.
  void QueryRequested(tarvin::QueryMoment start, tarvin::QueryMoment end);
  // The dates failed the check: the caller says "Please select date and time first."
  void DatesMissing();

 private:
  void OnQuery();
  CDatePickerCombo* fromDate_;
  CDatePickerCombo* toDate_;
  QTimeEdit* fromTime_;
  QTimeEdit* toTime_;
  QPushButton* query_;
};

}  // namespace tarvin::gui
