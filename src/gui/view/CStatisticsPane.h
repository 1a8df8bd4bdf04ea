#pragma once
#include <QWidget>
#include <vector>

#include "core/archive/RecordAttestations.h"
#include "core/view/NumberedExcursions.h"
#include "core/view/StatisticsTable.h"

class QBoxLayout;
class QLabel;
class QPushButton;
class QTableWidget;

namespace tarvin::gui {

// "Statistics": spread, mean kinetic temperature and time outside the limits
// of each channel for the readings in view, the excursions with who
// acknowledged them, and the gaps.
class CStatisticsPane : public QWidget {
  Q_OBJECT
 public:
  explicit CStatisticsPane(QWidget* parent = nullptr);
  // Shows the statistics of the readings in view under `options`, each
  // excursion with its latest acknowledgement in `trail`. An excursion that
  // has ended may be acknowledged when the readings are those of a
  // `savedRecord` file.
  void Show(const LoggerState& state, const StatisticsOptions& options, const RecordAttestations& trail = {},
            bool savedRecord = false);
  QTableWidget* Table() const { return table_; }
  QTableWidget* Excursions() const { return excursions_; }
  QPushButton* AcknowledgeButton() const { return acknowledge_; }
  QLabel* Gaps() const { return gaps_; }
  // The excursion shown in that row of the excursions table; null for none.
  const NumberedExcursion* ExcursionAt(int row) const;

 signals:
  // "Acknowledge..." was chosen for the excursion in that row.
  void AcknowledgeRequested(int row);

 protected:
  // The excursions go beside the table where the pane is wide, under it
  // where it is narrow.
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The selected excursion may be acknowledged; the button says why not.
  void UpdateAcknowledge();
  // The row of the selected excursion, -1 for none.
  int SelectedRow() const;
  void RequestAcknowledge();

  QBoxLayout* tables_;
  QTableWidget* table_;
  QTableWidget* excursions_;
  QPushButton* acknowledge_;
  QLabel* gaps_;
  std::vector<NumberedExcursion> numbered_;
  bool savedRecord_ = false;
};

}  // namespace tarvin::gui
