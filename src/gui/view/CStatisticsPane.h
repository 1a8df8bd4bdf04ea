#pragma once
#include <QWidget>

#include "core/view/StatisticsTable.h"

class QBoxLayout;
class QLabel;
class QTableWidget;

namespace tarvin::gui {

// "Statistics": spread, mean kinetic temperature and time outside the limits
// of each channel for the readings in view, the excursions and the gaps.
class CStatisticsPane : public QWidget {
  Q_OBJECT
 public:
  explicit CStatisticsPane(QWidget* parent = nullptr);
  // Shows the statistics of the readings in view under `options`.
  void Show(const LoggerState& state, const StatisticsOptions& options);
  QTableWidget* Table() const { return table_; }
  QTableWidget* Excursions() const { return excursions_; }
  QLabel* Gaps() const { return gaps_; }

 protected:
  // The excursions go beside the table where the pane is wide, under it
  // where it is narrow.
  void resizeEvent(QResizeEvent* event) override;

 private:
  QBoxLayout* tables_;
  QTableWidget* table_;
  QTableWidget* excursions_;
  QLabel* gaps_;
};

}  // namespace tarvin::gui
