/*
 * Declares the table model that holds the serial trace's rows in memory and hands them to a view
 * as text.
 */
#pragma once
#include <QAbstractTableModel>
#include <vector>

#include "core/link/SerialTrace.h"

namespace tarvin::gui {

// The rows of the serial trace: "Time", "Type", "Total", then 32 byte columns.
class TraceModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // Adds the rows at the end, after emptying the table when clearFirst is set, even if rows is
  // empty.
  void Append(const std::vector<TraceRow>& rows, bool clearFirst);
  void Clear();
  static int ColumnWidth(int column);

 private:
  // In display order; the index is the model's row number.
  std::vector<TraceRow> rows_;
};

}  // namespace tarvin::gui
