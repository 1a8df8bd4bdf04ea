#pragma once
#include <QWidget>

#include "gui/link/TraceModel.h"

class QTableView;

namespace tarvin::gui {

// Lists every frame sent and every block received while the trace is on.
class CSerialTracePane : public QWidget {
  Q_OBJECT
 public:
  explicit CSerialTracePane(QWidget* parent = nullptr);
  TraceModel& Model() { return model_; }

 private:
  TraceModel model_;
  QTableView* table_;
};

}  // namespace tarvin::gui
