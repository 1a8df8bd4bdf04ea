/*
 * Presents a pane's categories and items to Qt views as a two-level tree with a caption and a
 * value column. Rows are counted from shape_, a snapshot of the items per category, while contents
 * are read live from the pane. Sync brings the two together and must run after the pane's
 * structure changes. Edits enter through setData, go to the pane for judgement and come back to
 * the views through Sync.
 */
#include "gui/config/PaneItemModel.h"

#include <QFont>
#include <QPalette>
#include <QStringList>

#include "core/config/ConfigPane.h"
#include "core/base/Cp936.h"

namespace tarvin::gui {
namespace {

// Index ids: 0 for a category row, category number + 1 for its items.
constexpr quintptr CategoryId = 0;

// Turns stored text into display text; setData converts in the opposite direction with
// Utf8ToCp936.
QString Shown(const std::string& stored) { return QString::fromStdString(ShownText(stored)); }

QStringList ChoicesOf(const PaneItem& item) {
  QStringList choices;
  for (const std::string& choice : item.choices) choices << Shown(choice);
  return choices;
}

}  // namespace

PaneItemModel::PaneItemModel(ConfigPane& pane, LoggerState& state, QObject* parent)
    : QAbstractItemModel(parent), pane_(pane), state_(state), shape_(Shape()) {}

// Two categories with 3 and 5 items give {3, 5}. Hidden items count too, so hiding one through its
// flag does not alter the shape.
std::vector<int> PaneItemModel::Shape() const {
  std::vector<int> shape;
  for (const PaneCategory& category : pane_.Model().Categories()) {
    shape.push_back(static_cast<int>(category.items.size()));
  }
  return shape;
}

void PaneItemModel::Sync() {
  std::vector<int> shape = Shape();
  // A reset makes views drop state such as selection and expanded rows, so it is kept for real
  // changes in the row counts. With equal counts, only the data is announced as changed.
  if (shape != shape_) {
    beginResetModel();
    // Replaced between the two reset calls, since views must not see row counts change outside
    // them.
    shape_ = std::move(shape);
    endResetModel();
  } else {
    for (int c = 0; c < static_cast<int>(shape_.size()); ++c) {
      // An empty category has no last row; shape_[c] - 1 would be -1 and give an invalid index.
      if (shape_[c] == 0) continue;
      const QModelIndex category = index(c, CaptionColumn);
      emit dataChanged(index(0, CaptionColumn, category), index(shape_[c] - 1, ValueColumn, category));
    }
  }
  emit Synced();
}

bool PaneItemModel::IsCategory(const QModelIndex& index) const {
  return index.isValid() && index.internalId() == CategoryId;
}

// Returns null for category rows and for places the pane no longer has. The limits come from the
// live pane and not from shape_, which may lag behind until the next Sync.
const PaneItem* PaneItemModel::ItemAt(const QModelIndex& index) const {
  if (!index.isValid() || index.internalId() == CategoryId) return nullptr;
  const auto& categories = pane_.Model().Categories();
  // Undoes the offset used in index(): id 3 means category 2.
  const std::size_t category = index.internalId() - 1;
  if (category >= categories.size()) return nullptr;
  const auto& items = categories[category].items;
  const auto row = static_cast<std::size_t>(index.row());
  return row < items.size() ? &items[row] : nullptr;
}

QModelIndex PaneItemModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column > ValueColumn) return {};
  if (!parent.isValid()) {
    return row < static_cast<int>(shape_.size()) ? createIndex(row, column, CategoryId) : QModelIndex();
  }
  if (!IsCategory(parent) || parent.row() >= static_cast<int>(shape_.size())) return {};
  if (row >= shape_[static_cast<std::size_t>(parent.row())]) return {};
  // The id carries the parent's row, so parent() can rebuild the category index without a lookup.
  // An item in category 2 gets id 3, and the + 1 keeps category 0 apart from CategoryId.
  return createIndex(row, column, static_cast<quintptr>(parent.row()) + 1);
}

QModelIndex PaneItemModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == CategoryId) return {};
  // A parent is always given in the first column, the only one under which rowCount reports
  // children.
  return createIndex(static_cast<int>(child.internalId() - 1), CaptionColumn, CategoryId);
}

int PaneItemModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) return static_cast<int>(shape_.size());
  if (!IsCategory(parent) || parent.column() != CaptionColumn) return 0;
  return parent.row() < static_cast<int>(shape_.size()) ? shape_[static_cast<std::size_t>(parent.row())] : 0;
}

int PaneItemModel::columnCount(const QModelIndex&) const { return 2; }

QVariant PaneItemModel::data(const QModelIndex& index, int role) const {
  if (IsCategory(index)) {
    const auto& categories = pane_.Model().Categories();
    if (static_cast<std::size_t>(index.row()) >= categories.size()) return {};
    switch (role) {
      case Qt::DisplayRole: return index.column() == CaptionColumn ? Shown(categories[index.row()].name) : QVariant();
      case Qt::FontRole: {
        QFont bold;
        bold.setBold(true);
        return bold;
      }
      case Qt::BackgroundRole: return QPalette().brush(QPalette::Button);
      // Category rows answer 0, as they have no item behind them.
      case ItemIdRole: return 0;
      default: return {};
    }
  }
  const PaneItem* item = ItemAt(index);
  if (item == nullptr) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return index.column() == CaptionColumn ? Shown(item->caption) : Shown(item->value);
    case Qt::ToolTipRole: return Shown(item->caption);
    case Qt::ForegroundRole:
      return item->readOnly ? QPalette().brush(QPalette::Disabled, QPalette::Text) : QVariant();
    case ItemIdRole: return item->id;
    case KindRole: return static_cast<int>(item->kind);
    case ChoicesRole: return ChoicesOf(*item);
    case DescriptionRole: return Shown(item->description);
    // The model does not drop hidden rows; it reports the flag and leaves it to the view to act on
    // it.
    case HiddenRole: return item->hidden;
    case ReadOnlyRole: return item->readOnly;
    default: return {};
  }
}

// Returns true only if the pane did not reject the edit. Read-only items, category rows and the
// caption column are refused before the pane is asked.
bool PaneItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  const PaneItem* item = ItemAt(index);
  if (role != Qt::EditRole || index.column() != ValueColumn || item == nullptr || item->readOnly) return false;
  const QString text = value.toString();
  // Compared in display form, so closing an editor without a change does not reach the pane.
  if (text == Shown(item->value)) return false;  // nothing changed
  const EditResult result = pane_.OnItemChanged(item->id, Utf8ToCp936(text.toStdString()), state_);
  // An edit may show or hide other items (start modes), so take them all.
  Sync();
  if (!result.message.empty()) {
    emit EditMessage(QString::fromStdString(result.message), result.outcome == EditResult::Outcome::Rejected);
  }
  return result.outcome != EditResult::Outcome::Rejected;
}

Qt::ItemFlags PaneItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (IsCategory(index)) return flags;
  const PaneItem* item = ItemAt(index);
  // Only the value column of a writable item can be edited, which matches the test in setData.
  if (item != nullptr && !item->readOnly && index.column() == ValueColumn) flags |= Qt::ItemIsEditable;
  return flags | Qt::ItemNeverHasChildren;
}

}  // namespace tarvin::gui
