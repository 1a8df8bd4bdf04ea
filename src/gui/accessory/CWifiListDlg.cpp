/*
 * Lists scanned networks and reports the user's choice by signal, without touching the WiFi
 * session itself. Flush empties the list and asks the owner for a new scan, whose result the owner
 * passes to Fill. OK emits the SSID of the selected row and hides the window, so the same window
 * can be shown again for the next search.
 */
#include "gui/accessory/CWifiListDlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "gui/accessory/CAccessoryDlg.h"

namespace tarvin::gui {
namespace {

constexpr int ColumnWidth = 120;

}  // namespace

CWifiListDlg::CWifiListDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("WIFI Search"));
  list_ = new QTreeWidget(this);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setHeaderLabels({QStringLiteral("SSID"), QStringLiteral("BSSID"), QStringLiteral("Encryption"),
                          QStringLiteral("Authentication")});
  // Must follow the header labels, which raise the column count to four.
  for (int column = 0; column < list_->columnCount(); ++column) list_->setColumnWidth(column, ColumnWidth);
  list_->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  flush_ = new QPushButton(QStringLiteral("Flush"), this);
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  // Without this, Enter in the dialog could press one of these buttons.
  flush_->setAutoDefault(false);
  ok_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(flush_);
  buttons->addWidget(ok_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);
  // The narrowest window is 2 * 120 + 40 = 280 wide; it opens at 520, enough for all four columns.
  setMinimumSize(2 * ColumnWidth + 40, 160);
  resize(4 * ColumnWidth + 40, 300);

  connect(flush_, &QPushButton::clicked, this, [this] {
    Clear();
    emit FlushRequested();
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    // A row can be current without being selected, so both are tested. With no selection, OK just
    // hides the list and the SSID field keeps its text.
    if (const QTreeWidgetItem* row = list_->currentItem(); row != nullptr && row->isSelected()) {
      emit SsidChosen(row->text(0));
    }
    hide();
  });
}

void CWifiListDlg::Clear() { list_->clear(); }

void CWifiListDlg::Fill(const std::vector<WifiNetwork>& networks) {
  list_->clear();
  for (const WifiNetwork& network : networks) {
    list_->addTopLevelItem(new QTreeWidgetItem(
        {ShownText(network.ssid), ShownText(network.bssid), ShownText(network.encryption),
         ShownText(network.authentication)}));
  }
}

}  // namespace tarvin::gui
