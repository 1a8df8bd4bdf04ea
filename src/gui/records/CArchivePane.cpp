/*
 * Shows the archive as a two-level tree, with loggers at the top and their downloads below.
 * Refresh rebuilds the tree from the archive on disk, and each row carries its serial, and for
 * downloads its file, as hidden item data. Clicks read that data back and leave as signals, so the
 * pane itself opens no record.
 */
#include "gui/records/CArchivePane.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <map>

#include "core/archive/Archive.h"
#include "core/archive/ArchiveTimes.h"
#include "core/state/LoggerState.h"

namespace tarvin::gui {
namespace {

// Used as tree column numbers, so the order must match the header labels set in the constructor.
enum Column { What, Readings, Excursions };
// Only download rows carry a file, while both levels carry a serial. Activate and RequestHistory
// rely on this.
constexpr int FileRole = Qt::UserRole;
constexpr int SerialRole = Qt::UserRole + 1;

QString FromStd(const std::string& text) { return QString::fromStdString(text); }

// "2024-03-05 08:29" of a UTC time, in the clock of the download it came from.
QString ShownTime(const std::optional<std::int64_t>& utc, std::int32_t offset) {
  if (!utc) return {};
  const std::string stamp = LocalStampText(*utc, offset);
  // The pieces below need twelve characters, YYYYMMDDhhmm; a shorter stamp yields empty text.
  if (stamp.size() < 12) return {};
  return QStringLiteral("%1-%2-%3 %4:%5")
      .arg(FromStd(stamp.substr(0, 4)), FromStd(stamp.substr(4, 2)), FromStd(stamp.substr(6, 2)),
           FromStd(stamp.substr(8, 2)), FromStd(stamp.substr(10, 2)));
}

// "2024-03-05 08:29 - 17:40" within a day, both dates otherwise.
QString Span(const ArchivedDownload& download) {
  if (!download.first) return QStringLiteral("no readings");
  const QString from = ShownTime(download.first, download.utcOffsetSeconds);
  QString to = ShownTime(download.last, download.utcOffsetSeconds);
  // The first ten characters are the date and the eleventh is the space, so "2024-03-05 17:40"
  // shrinks to "17:40" when the day is the same.
  if (to.left(10) == from.left(10)) to = to.mid(11);
  return from + QStringLiteral(" - ") + to;
}

}  // namespace

CArchivePane::CArchivePane(const LoggerState& state, QWidget* parent)
    : QWidget(parent), state_(state), problem_(new QLabel(this)), tree_(new QTreeWidget(this)),
      history_(new QPushButton(QStringLiteral("Whole history"), this)) {
  problem_->setWordWrap(true);
  problem_->hide();
  tree_->setHeaderLabels({QStringLiteral("Logger / time span"), QStringLiteral("Readings"), QStringLiteral("!")});
  tree_->headerItem()->setToolTip(Excursions, QStringLiteral("Excursions outside the alarm limits"));
  tree_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  history_->setToolTip(QStringLiteral("Open the selected logger's readings across all its downloads"));
  history_->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(history_);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(problem_);
  layout->addWidget(tree_);
  layout->addLayout(buttons);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { Activate(item); });
  // The current item becomes null when the tree is emptied, which disables the button.
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { history_->setEnabled(item != nullptr); });
  connect(history_, &QPushButton::clicked, this, &CArchivePane::RequestHistory);
}

void CArchivePane::Refresh() {
  tree_->clear();
  history_->setEnabled(false);
  Result<Archive> archive = Archive::Open(Archive::PathIn(state_.DataFolder));
  // A failed open is turned into a failed download list, so one check below handles both errors.
  Result<std::vector<ArchivedDownload>> downloads =
      archive ? archive->Downloads({}) : Result<std::vector<ArchivedDownload>>(Failure{archive.error()});
  if (!downloads) {
    problem_->setText(FromStd(downloads.error()));
    problem_->show();
    return;
  }
  problem_->hide();
  std::map<std::string, QTreeWidgetItem*> loggers;
  for (const ArchivedDownload& download : downloads.value()) {
    // A reference into the map: a new serial gets a null entry, and assigning through the
    // reference stores the new row for later downloads of that logger.
    QTreeWidgetItem*& logger = loggers[download.serial];
    if (logger == nullptr) {
      logger = new QTreeWidgetItem(tree_);
      logger->setData(What, SerialRole, FromStd(download.serial));
    }
    // Oldest first, so the newest download names the logger.
    const QString name = download.name.empty() ? QString() : QStringLiteral(" (%1)").arg(FromStd(download.name));
    logger->setText(What, FromStd(download.serial) + name);
    auto* item = new QTreeWidgetItem(logger);
    const QString span = Span(download);
    item->setText(What, span + (download.complete ? QString() : QStringLiteral(" (incomplete)")));
    item->setText(Readings, QString::number(download.readings));
    // Zero is left blank, so that only downloads with excursions stand out.
    item->setText(Excursions, download.excursions > 0 ? QString::number(download.excursions) : QString());
    item->setData(What, FileRole, FromStd(download.file));
    item->setData(What, SerialRole, FromStd(download.serial));
    item->setToolTip(What, FromStd(download.file));
  }
  tree_->expandAll();
}

// A logger row has no file, so activating it emits nothing.
void CArchivePane::Activate(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  const QString file = item->data(What, FileRole).toString();
  if (!file.isEmpty()) emit OpenRequested(file);
}

// Works from a logger row or from any of its downloads, since both hold the serial.
void CArchivePane::RequestHistory() {
  const QTreeWidgetItem* item = tree_->currentItem();
  if (item == nullptr) return;
  const QString serial = item->data(What, SerialRole).toString();
  if (!serial.isEmpty()) emit HistoryRequested(serial);
}

}  // namespace tarvin::gui
