#pragma once
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/base/AuditEvent.h"
#include "core/records/RenameRecordFile.h"

class QInputDialog;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// "File List": the record files of the Logfiles folder under one group per
// logger. Double-click loads, the context menu renames or deletes.
class CFileListPane : public QWidget {
  Q_OBJECT
 public:
  explicit CFileListPane(const LoggerState& state, QWidget* parent = nullptr);
  void Refresh();
  QTreeWidget* Tree() const { return tree_; }
  // What a double-click on an item with this text does.
  void Activate(const QString& text);
  // Never replaces a file of the new name; the pane is refreshed either way.
  Result<void> RenameFile(const QString& oldName, const QString& newName);
  // The pane is refreshed either way; FileDeleted tells when it went.
  bool DeleteFile(const QString& name);
  // Where renames and deletes are kept before they are made; false stops
  // one (a reason was required and not given).
  void SetAudit(std::function<bool(const AuditEvent&)> audit) { audit_ = std::move(audit); }
  // Rename's question, filled with the file's present name.
  static std::unique_ptr<QInputDialog> RenameDialog(const QString& current, QWidget* parent);

 signals:
  // A file item was double-clicked: load it (the name is inside Logfiles).
  void LoadRequested(const QString& fileName);
  // Any item was double-clicked: the logger counts as disconnected.
  void ItemActivated();
  // A file of the Logfiles folder now has another name.
  void FileRenamed(const QString& oldName, const QString& newName);
  // A file of the Logfiles folder is gone.
  void FileDeleted(const QString& name);

 private:
  void ShowContextMenu(const QPoint& at);
  std::filesystem::path FolderPath() const;
  bool Audited(const AuditEvent& event) const { return !audit_ || audit_(event); }
  const LoggerState& state_;
  QTreeWidget* tree_;
  std::function<bool(const AuditEvent&)> audit_;
};

}  // namespace tarvin::gui
