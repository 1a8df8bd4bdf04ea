#pragma once
#include <QDialog>
#include <QString>
#include <vector>

#include "core/accessory/WifiScanList.h"

class QPushButton;
class QTreeWidget;

namespace tarvin::gui {

// The networks a scan found; OK hands the chosen SSID to the setup dialog.
class CWifiListDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CWifiListDlg(QWidget* parent);
  void Clear();
  void Fill(const std::vector<WifiNetwork>& networks);
  QTreeWidget* List() const { return list_; }
  QPushButton* FlushButton() const { return flush_; }
  QPushButton* OkButton() const { return ok_; }

 signals:
  void FlushRequested();
  void SsidChosen(const QString& ssid);

 private:
  QTreeWidget* list_;
  QPushButton* flush_;
  QPushButton* ok_;
};

}  // namespace tarvin::gui
