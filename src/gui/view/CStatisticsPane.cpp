/*
 * Shows computed statistics as text in two read-only tables and a label. Show does the whole
 * update in one pass: it computes the statistics, has them formatted as a table of strings, and
 * replaces the content of the widgets. The pane keeps no reference to the state, so it shows the
 * values of the last call until Show runs again. Resizing only changes how the two tables are
 * arranged.
 */
#include "gui/view/CStatisticsPane.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QBoxLayout>
#include <QResizeEvent>

#include "core/state/LoggerState.h"

namespace tarvin::gui {
namespace {

// Below this width the excursions go under the table.
constexpr int SideBySideWidth = 900;

QTableWidget* ReadOnlyTable(QWidget* parent) {
  auto* table = new QTableWidget(parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

void SetCell(QTableWidget* table, int row, int column, const std::string& text) {
  // The table takes ownership of the item and deletes the one it replaces, so repeated fills do
  // not pile up items. The row must already exist.
  table->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
}

}  // namespace

// The layout for the two tables starts without a parent and is owned by the pane once addLayout
// takes it. The captions fix the column count here, so later fills change only the rows.
CStatisticsPane::CStatisticsPane(QWidget* parent)
    : QWidget(parent),
      tables_(new QBoxLayout(QBoxLayout::TopToBottom)),
      table_(ReadOnlyTable(this)),
      excursions_(ReadOnlyTable(this)),
      gaps_(new QLabel(this)) {
  QStringList captions;
  for (const std::string& column : StatisticsColumns()) captions << QString::fromStdString(column);
  table_->setColumnCount(static_cast<int>(captions.size()));
  table_->setHorizontalHeaderLabels(captions);
  excursions_->setColumnCount(1);
  excursions_->setHorizontalHeaderLabels({QStringLiteral("Excursions")});
  gaps_->setWordWrap(true);
  // Rows one line high, so eight channels fit without scrolling.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  // The stretch factors share the space 3 to 2, in height or in width depending on the direction.
  tables_->addWidget(table_, 3);
  tables_->addWidget(excursions_, 2);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addLayout(tables_, 1);
  layout->addWidget(gaps_);
}

void CStatisticsPane::resizeEvent(QResizeEvent* event) {
  // At 900 pixels the tables stand side by side, at 899 one above the other. Only the direction
  // changes, so the widgets and their content stay.
  tables_->setDirection(width() >= SideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  QWidget::resizeEvent(event);
}

void CStatisticsPane::Show(const LoggerState& state, const StatisticsOptions& options) {
  const StatisticsTable statistics = MakeStatisticsTable(state, ComputeReadingStatistics(state, options), options);
  // Sets the row count before the cells, because items can only be placed in rows that exist; a
  // lower count also removes rows left from the last call.
  table_->setRowCount(static_cast<int>(statistics.rows.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    const std::vector<std::string>& cells = statistics.rows[static_cast<std::size_t>(r)];
    for (std::size_t column = 0; column < cells.size(); ++column) SetCell(table_, r, static_cast<int>(column), cells[column]);
  }
  // Done after filling, since the widths are taken from the new texts.
  table_->resizeColumnsToContents();
  excursions_->setRowCount(static_cast<int>(statistics.excursions.size()));
  for (int r = 0; r < excursions_->rowCount(); ++r) SetCell(excursions_, r, 0, statistics.excursions[static_cast<std::size_t>(r)]);
  // Without known limits there is nothing to be outside of, so the table is hidden rather than
  // shown empty, which would read as no excursions.
  excursions_->setVisible(statistics.limitsKnown);
  gaps_->setText(QString::fromStdString(statistics.gaps.empty() ? std::string("No gaps in the logging.") : statistics.gaps));
}

}  // namespace tarvin::gui
