#pragma once
#include <QWidget>

#include "gui/view/DataListModel.h"

class QTableView;

namespace tarvin::gui {

// "Data List": the readings in view, one row each, as they were at the last
// fill; the window fills it again whenever the readings change.
class CDataListPane : public QWidget {
  Q_OBJECT
 public:
  explicit CDataListPane(const LoggerState& state, QWidget* parent = nullptr);
  DataListModel& Model() { return model_; }
  // Empties the rows and fills them from the readings.
  void FillDataList();
  QTableView* Table() const { return table_; }
  // The width that shows every column without scrolling sideways.
  int FittingWidth() const;
  // Ctrl+C: the selected rows as tab-separated lines.
  void CopySelection();

 private:
  DataListModel model_;
  QTableView* table_;
};

}  // namespace tarvin::gui
