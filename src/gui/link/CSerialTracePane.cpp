/*
 * Shows the trace model in a read-along table that follows its newest row; rows are added through
 * the model, not through the pane.
 */
#include "gui/link/CSerialTracePane.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

namespace tarvin::gui {

CSerialTracePane::CSerialTracePane(QWidget* parent) : QWidget(parent) {
  table_ = new QTableView(this);
  table_->setModel(&model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setShowGrid(true);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionsClickable(false);
  // Needs the model set first, since the header has no sections to size before that.
  for (int c = 0; c < model_.columnCount(); ++c) table_->setColumnWidth(c, TraceModel::ColumnWidth(c));
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(table_);
  // Connected after setModel, so the view has handled the new rows itself before it scrolls.
  connect(&model_, &QAbstractItemModel::rowsInserted, table_, &QTableView::scrollToBottom);
}

}  // namespace tarvin::gui
