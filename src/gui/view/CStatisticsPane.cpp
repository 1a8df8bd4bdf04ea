/*
 * Fills a table of channel statistics, a table of excursions and a line about gaps, and offers to
 * acknowledge the selected excursion. Show computes everything afresh and keeps the excursions in
 * numbered_, whose index is the row in the excursions table; ExcursionAt and the emitted row
 * number rest on that match. A changed selection and the end of Show both lead to
 * UpdateAcknowledge, which decides whether the button is enabled and why not. The button and the
 * context menu meet in RequestAcknowledge, which emits the row and records nothing itself.
 */
#include "gui/view/CStatisticsPane.h"

#include <QAction>
#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QTableWidget>
#include <algorithm>

#include "core/state/LoggerState.h"

namespace tarvin::gui {
namespace {

// Below this width the excursions go under the table.
constexpr int SideBySideWidth = 900;
// An excursion's text wraps at this width, leaving room for who
// acknowledged it, when, and the comment.
constexpr int ExcursionTextWidth = 330;

// The last enumerator is the column count: counting from 0 it comes to 4. A new column goes before
// it and needs a caption at the same position in the constructor.
enum ExcursionColumn { ExcursionText, AcknowledgedBy, AcknowledgedAt, AcknowledgedComment, ExcursionColumns };

QTableWidget* ReadOnlyTable(QWidget* parent) {
  auto* table = new QTableWidget(parent);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Though hidden, this header still governs the row heights, which the constructor sets through
  // it.
  table->verticalHeader()->hide();
  table->horizontalHeader()->setStretchLastSection(true);
  return table;
}

// The table owns the new item and deletes the one it replaces, so Show can refill rows without
// emptying them first.
void SetCell(QTableWidget* table, int row, int column, const std::string& text) {
  table->setItem(row, column, new QTableWidgetItem(QString::fromStdString(text)));
}

}  // namespace

CStatisticsPane::CStatisticsPane(QWidget* parent)
    : QWidget(parent),
      tables_(new QBoxLayout(QBoxLayout::TopToBottom)),
      table_(ReadOnlyTable(this)),
      excursions_(ReadOnlyTable(this)),
      acknowledge_(new QPushButton(QStringLiteral("Acknowledge..."), this)),
      gaps_(new QLabel(this)) {
  QStringList captions;
  for (const std::string& column : StatisticsColumns()) captions << QString::fromStdString(column);
  table_->setColumnCount(static_cast<int>(captions.size()));
  table_->setHorizontalHeaderLabels(captions);
  excursions_->setColumnCount(ExcursionColumns);
  excursions_->setHorizontalHeaderLabels(
      {QStringLiteral("Excursions"), QStringLiteral("By"), QStringLiteral("At"), QStringLiteral("Comment")});
  excursions_->setSelectionBehavior(QAbstractItemView::SelectRows);
  excursions_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Makes the table emit customContextMenuRequested, which the lambda below answers.
  excursions_->setContextMenuPolicy(Qt::CustomContextMenu);
  gaps_->setWordWrap(true);
  // Rows one line high, so eight channels fit without scrolling.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);

  // The excursions and their button share one widget, so they move together when the layout
  // changes direction.
  auto* excursionSide = new QWidget(this);
  auto* excursionLayout = new QVBoxLayout(excursionSide);
  excursionLayout->setContentsMargins(0, 0, 0, 0);
  excursionLayout->addWidget(excursions_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(acknowledge_);
  buttons->addStretch(1);
  excursionLayout->addLayout(buttons);
  tables_->addWidget(table_, 1);
  tables_->addWidget(excursionSide, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  // tables_ was made without a parent; it gets one here.
  layout->addLayout(tables_, 1);
  layout->addWidget(gaps_);

  connect(excursions_, &QTableWidget::itemSelectionChanged, this, &CStatisticsPane::UpdateAcknowledge);
  connect(acknowledge_, &QPushButton::clicked, this, &CStatisticsPane::RequestAcknowledge);
  // `at` is in the coordinates of the table's viewport, as itemAt expects, which is why the
  // viewport maps it to the screen below.
  connect(excursions_, &QTableWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (excursions_->itemAt(at) == nullptr) return;
    // Selecting the row runs UpdateAcknowledge through itemSelectionChanged, so the button's state
    // copied into the menu entry is that of the row clicked, not of the one selected before.
    excursions_->selectRow(excursions_->itemAt(at)->row());
    QMenu menu(this);
    QAction* action = menu.addAction(acknowledge_->text());
    action->setEnabled(acknowledge_->isEnabled());
    // exec returns null when the menu is dismissed, which never equals the action.
    if (menu.exec(excursions_->viewport()->mapToGlobal(at)) == action) RequestAcknowledge();
  });
  // No signal has fired yet; this gives the button its first state, disabled with a reason,
  // because savedRecord_ starts as false.
  UpdateAcknowledge();
}

// width() is already the new width here: 900 puts the tables side by side, 899 one above the
// other.
void CStatisticsPane::resizeEvent(QResizeEvent* event) {
  tables_->setDirection(width() >= SideBySideWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  QWidget::resizeEvent(event);
}

// The pointer leads into numbered_ and holds until the next Show replaces the vector. A row of -1,
// as SelectedRow gives for no selection, is turned away before the cast could make it a huge
// index.
const NumberedExcursion* CStatisticsPane::ExcursionAt(int row) const {
  if (row < 0 || static_cast<std::size_t>(row) >= numbered_.size()) return nullptr;
  return &numbered_[static_cast<std::size_t>(row)];
}

void CStatisticsPane::Show(const LoggerState& state, const StatisticsOptions& options,
                           const RecordAttestations& trail, bool savedRecord) {
  const ReadingStatistics stats = ComputeReadingStatistics(state, options);
  const StatisticsTable statistics = MakeStatisticsTable(state, stats, options);
  table_->setRowCount(static_cast<int>(statistics.rows.size()));
  for (int r = 0; r < table_->rowCount(); ++r) {
    const std::vector<std::string>& cells = statistics.rows[static_cast<std::size_t>(r)];
    for (std::size_t column = 0; column < cells.size(); ++column) SetCell(table_, r, static_cast<int>(column), cells[column]);
  }
  table_->resizeColumnsToContents();

  // The selection follows the excursion, not the row number, across limits.
  const NumberedExcursion* selected = ExcursionAt(SelectedRow());
  // Copied, because `selected` points into numbered_, which the next line overwrites.
  const NumberedExcursion previous = selected != nullptr ? *selected : NumberedExcursion{};
  numbered_ = NumberExcursions(state, stats);
  // Texts and excursions are paired by index, so the list is cut to the shorter of the two: 5
  // excursions with 3 texts give 3 rows.
  numbered_.resize(std::min(numbered_.size(), statistics.excursions.size()));
  savedRecord_ = savedRecord;
  // Clearing a selection runs UpdateAcknowledge at once, so numbered_ and savedRecord_ must
  // already hold their new values. Without clearing, the old row number could stay selected while
  // showing another excursion.
  excursions_->clearSelection();
  excursions_->setRowCount(static_cast<int>(numbered_.size()));
  int reselect = -1;
  for (int r = 0; r < excursions_->rowCount(); ++r) {
    const NumberedExcursion& excursion = numbered_[static_cast<std::size_t>(r)];
    SetCell(excursions_, r, ExcursionText, statistics.excursions[static_cast<std::size_t>(r)]);
    // Channels count from 0 in the excursion and from 1 in the trail: channel 0 is looked up as 1.
    const Acknowledgement* ack =
        AcknowledgementOf(trail, static_cast<std::int32_t>(excursion.channel + 1), excursion.start);
    // Empty text is written too, or the acknowledgement of an excursion shown here earlier would
    // stay in the row.
    SetCell(excursions_, r, AcknowledgedBy, ack != nullptr ? ack->by : std::string());
    SetCell(excursions_, r, AcknowledgedAt, ack != nullptr ? ack->at : std::string());
    SetCell(excursions_, r, AcknowledgedComment, ack != nullptr ? ack->comment : std::string());
    // Channel and start together identify an excursion across calls. The test for an empty start
    // keeps the blank `previous` of an absent selection from matching.
    if (excursion.channel == previous.channel && excursion.start == previous.start && !previous.start.empty()) {
      reselect = r;
    }
  }
  excursions_->resizeColumnsToContents();
  // The column is fitted first and then capped: 500 pixels become 330, 200 stay 200. Row heights
  // come after this, since they depend on where the text wraps.
  excursions_->setColumnWidth(ExcursionText, std::min(excursions_->columnWidth(ExcursionText), ExcursionTextWidth));
  excursions_->resizeRowsToContents();
  if (reselect >= 0) excursions_->selectRow(reselect);
  excursions_->setVisible(statistics.limitsKnown);
  acknowledge_->setVisible(statistics.limitsKnown);
  // Needed even when no selection signal fired: with nothing selected before or after,
  // savedRecord_ may still have changed the reason shown.
  UpdateAcknowledge();
  gaps_->setText(QString::fromStdString(statistics.gaps.empty() ? std::string("No gaps in the logging.") : statistics.gaps));
}

// Selection is by single whole rows, so the first selected item already tells the row.
int CStatisticsPane::SelectedRow() const {
  const QList<QTableWidgetItem*> chosen = excursions_->selectedItems();
  return chosen.isEmpty() ? -1 : chosen.front()->row();
}

// `why` is both the verdict and the tooltip: empty means the excursion may be acknowledged. The
// first reason that applies is shown, and the null test must stay ahead of the look at `ongoing`.
void CStatisticsPane::UpdateAcknowledge() {
  const NumberedExcursion* excursion = ExcursionAt(SelectedRow());
  QString why;
  if (!savedRecord_) {
    why = QStringLiteral("Only the excursions of a saved record file can be acknowledged.");
  } else if (excursion == nullptr) {
    why = QStringLiteral("Select an excursion to acknowledge.");
  } else if (excursion->ongoing) {
    why = QStringLiteral("This excursion reaches the last reading: it may still be going on.");
  }
  acknowledge_->setEnabled(why.isEmpty());
  acknowledge_->setToolTip(why.isEmpty() ? QStringLiteral("Acknowledge the selected excursion with a comment") : why);
}

// The state is tested again because the context menu runs an event loop of its own, during which
// the selection or the readings may change.
void CStatisticsPane::RequestAcknowledge() {
  const int row = SelectedRow();
  if (acknowledge_->isEnabled() && row >= 0) emit AcknowledgeRequested(row);
}

}  // namespace tarvin::gui
