/*
 * Shows the readings in a table whose rows come from a model the pane owns. FillDataList() empties
 * and refills that model, and a model reset sets the column widths anew from the captions.
 * FittingWidth() adds up those widths, so it is right only after they have been set. Copying goes
 * the other way, from the selected rows through the model to the clipboard.
 */
#include "gui/view/CDataListPane.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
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
  // The shortcut works only while the table or a child of it has the focus, so Ctrl+C elsewhere in
  // the window is left alone.
  copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  table_->addAction(copy);
  connect(copy, &QAction::triggered, this, &CDataListPane::CopySelection);
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    // A caption wider than its column would be cut to "...".
    const QFontMetrics metrics = table_->horizontalHeader()->fontMetrics();
    constexpr int CaptionMargin = 16;
    for (int c = 0; c < model_.columnCount(); ++c) {
      const QString caption = model_.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
      // The wider of the two wins: a column width of 80 with a caption of 70 pixels gives max(80,
      // 86) = 86.
      table_->setColumnWidth(c, std::max(DataListColumnWidth(c), metrics.horizontalAdvance(caption) + CaptionMargin));
    }
  });
}

void CDataListPane::FillDataList() {
  model_.ClearRows();
  model_.Fill();
}

int CDataListPane::FittingWidth() const {
  int columns = 0;
  for (int c = 0; c < model_.columnCount(); ++c) columns += table_->columnWidth(c);
  constexpr int FrameAndMargins = 8;
  // The scroll bar's width is counted even while it is hidden, so its appearing later does not
  // cover the last column.
  return columns + table_->verticalScrollBar()->sizeHint().width() + 2 * table_->frameWidth() + FrameAndMargins;
}

void CDataListPane::CopySelection() {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows << index.row();
  // selectedRows() promises no order; sorting copies the rows as they stand in the table, not as
  // they were clicked. An empty selection leaves the clipboard as it was.
  std::sort(rows.begin(), rows.end());
  if (!rows.isEmpty()) QGuiApplication::clipboard()->setText(model_.CopiedText(rows));
}

}  // namespace tarvin::gui
