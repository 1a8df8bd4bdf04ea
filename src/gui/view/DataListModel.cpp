#include "gui/view/DataListModel.h"

#include <algorithm>

#include "core/state/LoggerState.h"
#include "core/text/Cp936.h"
#include "core/view/DataListCells.h"

namespace tarvin::gui {

DataListModel::DataListModel(const LoggerState& state, QObject* parent) : QAbstractTableModel(parent), state_(state) {
  // Before the first fill the list shows the initial column headers.
  for (const char* header : {"SN", "DATE", "TIME", "1st", "2nd", "3rd", "4th", "5th", "6th", "7th", "8th"}) {
    headers_ << QString::fromLatin1(header);
  }
}

int DataListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int DataListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant DataListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  if (role != Qt::DisplayRole) return {};
  const int row = index.row();
  // The readings may have been cut since the fill; rows past them stay empty.
  if (row >= state_.ReadingCount) return QString();
  const TimeStamp& time = state_.ReadingTimes[static_cast<std::size_t>(row)];
  switch (index.column()) {
    case 0:
      return QString::fromStdString(SequenceCell(row));
    case 1:
      return QString::fromStdString(DateCell(time));
    case 2:
      return QString::fromStdString(TimeCell(time));
    default:
      return QString::fromStdString(ChannelCell(state_, row, index.column() - DataListFirstValueColumn));
  }
}

QVariant DataListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
  if (role == Qt::DisplayRole) return headers_[section];
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
  return {};
}

void DataListModel::Fill() {
  beginResetModel();
  const int columns = DataListColumnCount(state_);
  // Value columns take the unit texts; later fills keep the last ones shown.
  QStringList headers;
  for (int column = 0; column < columns; ++column) {
    headers << QString::fromStdString(Cp936ToUtf8(DataListColumnHeader(state_, column)));
  }
  headers_ = headers;
  rows_ = std::clamp(state_.ReadingCount, 0, static_cast<int>(MaxReadings));
  endResetModel();
}

void DataListModel::ClearRows() {
  beginResetModel();
  rows_ = 0;
  endResetModel();
}

}  // namespace tarvin::gui
