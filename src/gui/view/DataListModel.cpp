/*
 * Serves a snapshot of the readings to a Qt view, making the text of a cell when it is asked for.
 * Fill and ClearRows change the snapshot inside a model reset; the other methods just read it.
 */
#include "gui/view/DataListModel.h"


namespace tarvin::gui {

DataListModel::DataListModel(const LoggerState& state, QObject* parent)
    : QAbstractTableModel(parent), state_(state) {}

// A valid parent is a cell, and cells of a flat table have no children, hence 0.
int DataListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : snapshot_.Rows(); }

int DataListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : snapshot_.Columns();
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  if (role != Qt::DisplayRole) return {};
  QString text = QString::fromStdString(snapshot_.Cell(index.row(), index.column()));
  // The Excel comma form's leading tab is for pasting into a sheet; drawn,
  // it would push the value out of its cell.
  if (text.startsWith('\t')) text.remove(0, 1);
  return text;
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= snapshot_.Columns()) return {};
  if (role == Qt::DisplayRole) return QString::fromStdString(snapshot_.Header(section));
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

// The snapshot changes between the two reset calls, so that views drop their indexes and ask for
// the new row and column counts.
void DataListModel::Fill() {
  beginResetModel();
  snapshot_.Take(state_);
  endResetModel();
}

void DataListModel::ClearRows() {
  beginResetModel();
  snapshot_.ClearRows();
  endResetModel();
}

// Rows come out in the order given, each ended by a line break, the last one too; an empty list
// gives empty text.
QString DataListModel::CopiedText(const QList<int>& rows) const {
  QString text;
  for (int row : rows) text += QString::fromStdString(snapshot_.CopiedRow(row)) + '\n';
  return text;
}

}  // namespace tarvin::gui
