#pragma once
#include <QAbstractTableModel>

#include "core/view/DataListSnapshot.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// The readings as a table that is filled in one step: Fill takes a snapshot
// of the readings and every cell's text is made when the view asks for it,
// so 140,000 readings are listed without building 140,000 rows.
class DataListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit DataListModel(const LoggerState& state, QObject* parent = nullptr);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Rebuilds the columns and the rows from the readings in view.
  void Fill();
  // Empties the rows, keeping the columns.
  void ClearRows();
  // The rows as they are copied, one line each.
  QString CopiedText(const QList<int>& rows) const;

 private:
  const LoggerState& state_;
  DataListSnapshot snapshot_;
};

}  // namespace tarvin::gui
