#pragma once
#include <QWidget>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// "Archive": the loggers of the data folder's archive, each with its
// downloads (time span, readings, a mark for excursions). Double-click on a
// download opens its record file; "Whole history" opens a logger's readings
// across all its downloads as one document.
class CArchivePane : public QWidget {
  Q_OBJECT
 public:
  explicit CArchivePane(const LoggerState& state, QWidget* parent = nullptr);
  // Reads the archive again; an archive that cannot be opened is named, with
  // the reason, in place of the list.
  void Refresh();
  QTreeWidget* Tree() const { return tree_; }
  // What a double-click on an item does.
  void Activate(QTreeWidgetItem* item);
  // "Whole history" for the logger of the selected item.
  void RequestHistory();

 signals:
  void OpenRequested(const QString& recordFile);
  void HistoryRequested(const QString& serial);

 private:
  const LoggerState& state_;
  QLabel* problem_;
  QTreeWidget* tree_;
  QPushButton* history_;
};

}  // namespace tarvin::gui
