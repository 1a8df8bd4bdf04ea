#include "gui/view/CDataListPane.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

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
  connect(&model_, &QAbstractItemModel::modelReset, this, [this] {
    for (int c = 0; c < model_.columnCount(); ++c) table_->setColumnWidth(c, DataListColumnWidth(c));
  });
}

void CDataListPane::FillDataList() {
  model_.ClearRows();
  model_.Fill();
}

}  // namespace tarvin::gui
