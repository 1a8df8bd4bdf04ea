/*
 * Shows a two-level list, categories over item rows, and steers editing and Tab so that both land
 * on an item's value cell. Enter and edits asked for on a caption are sent there through ValueOf,
 * while categories keep the tree's own handling. Which rows show comes from the model's
 * HiddenRole, and the caption width is fitted again after that pass and after a resize.
 */
#include "gui/config/PropertyTreeView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

#include "gui/config/PaneItemModel.h"

namespace tarvin::gui {
namespace {

// Categories sit at the root, so a valid parent marks an item row.
bool IsItemRow(const QModelIndex& index) { return index.isValid() && index.parent().isValid(); }

QModelIndex ValueOf(const QModelIndex& index) { return index.siblingAtColumn(PaneItemModel::ValueColumn); }

}  // namespace

PropertyTreeView::PropertyTreeView(QWidget* parent) : QTreeView(parent) {
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionBehavior(SelectRows);
  setSelectionMode(SingleSelection);
  setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
  setTabKeyNavigation(true);
  // The last column takes what the caption column leaves, so FitCaptionColumn has one width to
  // set.
  header()->setStretchLastSection(true);
}

void PropertyTreeView::ApplyHiddenRows() {
  QAbstractItemModel* items = model();
  if (items == nullptr) return;
  for (int c = 0; c < items->rowCount(); ++c) {
    const QModelIndex category = items->index(c, 0);
    if (!isFirstColumnSpanned(c, {})) setFirstColumnSpanned(c, {}, true);
    for (int r = 0; r < items->rowCount(category); ++r) {
      const bool hidden = items->index(r, 0, category).data(PaneItemModel::HiddenRole).toBool();
      // Only real changes, so a refresh that hides nothing new lays out nothing.
      if (isRowHidden(r, category) != hidden) setRowHidden(r, category, hidden);
    }
  }
  FitCaptionColumn();
}

bool PropertyTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (IsItemRow(index) && index.column() != PaneItemModel::ValueColumn) {
    return QTreeView::edit(ValueOf(index), trigger, event);
  }
  return QTreeView::edit(index, trigger, event);
}

QModelIndex PropertyTreeView::NextItem(const QModelIndex& from, bool forward) const {
  QModelIndex index = from.siblingAtColumn(0);
  // Steps before it tests, so the starting row is not its own answer. Folded and hidden rows are
  // passed over by indexBelow and indexAbove, which give an invalid index at the ends of the list.
  do {
    index = forward ? indexBelow(index) : indexAbove(index);
  } while (index.isValid() && !IsItemRow(index));
  return index.isValid() ? ValueOf(index) : QModelIndex();
}

QModelIndex PropertyTreeView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  if (action == MoveNext || action == MovePrevious) {
    const QModelIndex next = NextItem(currentIndex(), action == MoveNext);
    // With no further item in that direction the current one is kept.
    return next.isValid() ? next : currentIndex();
  }
  return QTreeView::moveCursor(action, modifiers);
}

void PropertyTreeView::keyPressEvent(QKeyEvent* event) {
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // An open editor keeps its own Enter. EditKeyPressed must stay among the edit triggers set in
  // the constructor, or the view refuses this request.
  if (enter && state() != EditingState && IsItemRow(currentIndex())) {
    edit(ValueOf(currentIndex()), EditKeyPressed, event);
    return;
  }
  QTreeView::keyPressEvent(event);
}

void PropertyTreeView::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  FitCaptionColumn();
}

void PropertyTreeView::FitCaptionColumn() {
  // Half the width, more when a caption needs it, while the values keep a third.
  const int width = viewport()->width();
  const int wanted = sizeHintForColumn(PaneItemModel::CaptionColumn) + indentation();
  // With a viewport of 300 the bounds are 150 and 200: a wanted width of 120 gives 150, 180 stays,
  // 260 gives 200. The max keeps the upper bound from falling below the lower, which std::clamp
  // requires.
  setColumnWidth(PaneItemModel::CaptionColumn, std::clamp(wanted, width / 2, std::max(width / 2, width * 2 / 3)));
}

}  // namespace tarvin::gui
