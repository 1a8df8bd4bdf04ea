/*
 * Serves trace rows to a table view as display text, three fixed columns followed by the byte
 * cells. Append and Clear are the two ways the rows change, and both announce the change to
 * attached views through the model's begin and end calls.
 */
#include "gui/link/TraceModel.h"

namespace tarvin::gui {
namespace {
constexpr int FixedColumns = 3;
}

int TraceModel::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TraceModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : FixedColumns + static_cast<int>(TraceCellsPerRow);
}

QVariant TraceModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid()) return {};
  const TraceRow& row = rows_[static_cast<std::size_t>(index.row())];
  switch (index.column()) {
    case 0:
      return QString::fromStdString(row.time);
    case 1:
      return QString::fromStdString(row.type);
    case 2:
      return QString::fromStdString(row.total);
    default:
      // Column 3 is cells[0] and column 34 is cells[31], so each row must hold TraceCellsPerRow
      // cells.
      return QString::fromStdString(row.cells[static_cast<std::size_t>(index.column() - FixedColumns)]);
  }
}

QVariant TraceModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal) return {};
  static const char* const fixed[] = {"Time", "Type", "Total"};
  if (section < FixedColumns) return QString::fromLatin1(fixed[section]);
  // Byte columns are numbered from 1: section 3 reads "1" and section 34 reads "32".
  return QString::number(section - FixedColumns + 1);
}

void TraceModel::Append(const std::vector<TraceRow>& rows, bool clearFirst) {
  if (clearFirst) Clear();
  // Stops before beginInsertRows, whose last row would otherwise lie before its first. A requested
  // clear has already been done.
  if (rows.empty()) return;
  const int first = static_cast<int>(rows_.size());
  // The range includes its last row: 3 rows added to 10 are announced as 10 to 12.
  beginInsertRows({}, first, first + static_cast<int>(rows.size()) - 1);
  rows_.insert(rows_.end(), rows.begin(), rows.end());
  endInsertRows();
}

void TraceModel::Clear() {
  beginResetModel();
  rows_.clear();
  endResetModel();
}

int TraceModel::ColumnWidth(int column) {
  if (column == 0) return 80;
  if (column < FixedColumns) return 60;
  return 32;
}

}  // namespace tarvin::gui
