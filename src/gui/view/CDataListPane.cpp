/*
 * Shows the model's rows in a table view and copies selected rows to the clipboard. Filling
 * happens in two model resets, first to empty rows and then to the new snapshot, and each reset
 * sets the column widths again through the modelReset connection.
 */
#include "gui/view/CDataListPane.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "core/view/DataListCells.h"

namespace tarvin::gui {

CDataListPane::CDataListPane(const LoggerState& state, QWidget* parent) : QWidget(parent), model_(state) {
  table_ = new QTableView(this);
  table_->setModel(&model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setShowGrid(true);
  table_->verticalHeader()->hide();
  // Every row has the same height, so the view never measures 140,000 rows.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  table_->horizontalHeader()->setSectionsClickable(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  auto* copy = new QAction(QStringLiteral("Copy"), table_);
  copy->setShortcut(QKeySequence::Copy);
  // The shortcut acts only while the table or a child of it has the focus, so Copy elsewhere in
  // the window is not taken over.
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  table_->addAction(copy);
  connect(copy, &QAction::triggered, this, &CDataListPane::CopySelection);
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    for (int c = 0; c < model_.columnCount(); ++c) table_->setColumnWidth(c, DataListColumnWidth(c));
  });
}

void CDataListPane::FillDataList() {
  model_.ClearRows();
  model_.Fill();
}

void CDataListPane::CopySelection() {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows << index.row();
  // The selection does not promise row order: rows picked as 7, then 2, are copied as 2, 7. With
  // nothing selected the clipboard keeps its content.
  std::sort(rows.begin(), rows.end());
  if (!rows.isEmpty()) QGuiApplication::clipboard()->setText(model_.CopiedText(rows));
}

}  // namespace tarvin::gui
