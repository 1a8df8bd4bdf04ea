/*
 * Lists the record files on disk in a tree grouped by serial, and lets the user load, rename or
 * delete them. Loading is only requested by signal, whereas renaming and deleting are done here.
 * Both of those first look for a reason to refuse, then enter the action in the audit trail, and
 * only then touch the file. The tree is rebuilt from the folder after each attempt, so it shows
 * what is really there.
 */
#include "gui/records/CFileListPane.h"

#include <QDir>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/archive/AuditRecorder.h"
#include "core/records/RenameRecordFile.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsLocation.h"
#include "gui/dialogs/CMsgDlg.h"
#include "gui/records/FileListNames.h"

namespace tarvin::gui {

CFileListPane::CFileListPane(const LoggerState& state, QWidget* parent) : QWidget(parent), state_(state) {
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this,
          [this](QTreeWidgetItem* item, int) { Activate(item->text(0)); });
  connect(tree_, &QTreeWidget::customContextMenuRequested, this, &CFileListPane::ShowContextMenu);
}

// Worked out from the state on every call, so a changed data folder takes effect at the next
// Refresh.
std::filesystem::path CFileListPane::FolderPath() const { return RecordFolder(state_); }

void CFileListPane::Refresh() {
  tree_->clear();
  auto* root = new QTreeWidgetItem(tree_, {QStringLiteral("Files")});
  QFont bold = root->font(0);
  bold.setBold(true);
  root->setFont(0, bold);
  root->setIcon(0, style()->standardIcon(QStyle::SP_DriveHDIcon));
  const QDir folder(QString::fromStdString(FolderPath().string()));
  // Only names with an underscore are listed: "7_a.trvd" appears, "notes.trvd" does not.
  const QStringList names = folder.entryList({QStringLiteral("*_*.trvd")}, QDir::Files);
  for (const FileGroup& group : GroupRecordFiles(names)) {
    auto* groupItem = new QTreeWidgetItem(root, {group.serial});
    groupItem->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    for (const QString& file : group.files) {
      auto* fileItem = new QTreeWidgetItem(groupItem, {file});
      fileItem->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    groupItem->setExpanded(true);
  }
  root->setExpanded(true);
}

// Receives the text of whichever row was double-clicked, so the name test keeps the root and
// serial rows from being loaded. ItemActivated is emitted for every row, after the load request.
void CFileListPane::Activate(const QString& text) {
  if (IsLoadableName(text)) emit LoadRequested(text);
  emit ItemActivated();
}

Result<void> CFileListPane::RenameFile(const QString& oldName, const QString& newName) {
  const std::filesystem::path from = FolderPath() / oldName.toStdString();
  const std::filesystem::path to = FolderPath() / newName.toStdString();
  // The trail keeps a rename as made, so one bound to fail is refused first.
  if (Result<void> problem = RenameProblem(from, to); !problem) {
    Refresh();
    return problem;
  }
  // The empty message marks a failure that was already reported; ShowContextMenu shows no second
  // warning for it.
  if (!Audited(RecordFileEvent("rename", from, to))) return Failure{{}};  // the audit trail has said why
  Result<void> result = RenameWithoutReplacing(from, to);
  Refresh();
  // Emitted after the refresh, so a receiver finds the list up to date.
  if (result) emit FileRenamed(oldName, newName);
  return result;
}

// The existence test uses symlink_status, which looks at a link itself, so a link whose target is
// missing can still be deleted. If the audit entry is refused, the file stays.
bool CFileListPane::DeleteFile(const QString& name) {
  const std::filesystem::path file = FolderPath() / name.toStdString();
  std::error_code ec;
  // A file already gone is not kept in the trail as deleted now.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec)) ||
      !Audited(RecordFileEvent("delete-file", file))) {
    Refresh();
    return false;
  }
  // remove returns false without an error when the file was already gone, so the return value is
  // needed as well as ec.
  const bool removed = std::filesystem::remove(file, ec) && !ec;
  Refresh();
  if (removed) emit FileDeleted(name);
  return removed;
}

// Only builds the dialog; the caller runs it and owns it through the returned pointer.
std::unique_ptr<QInputDialog> CFileListPane::RenameDialog(const QString& current, QWidget* parent) {
  auto dialog = std::make_unique<QInputDialog>(parent);
  dialog->setWindowTitle(QStringLiteral("Rename"));
  dialog->setLabelText(QStringLiteral("Format: *_*.trvd\nNew Name:"));
  dialog->setTextValue(current);
  // The part before ".trvd" is what one usually changes.
  if (auto* edit = dialog->findChild<QLineEdit*>()) {
    // For "7_a.trvd", 8 characters long, the first 3 are selected, so typing replaces "7_a" and
    // keeps the ending.
    const qsizetype stem = current.endsWith(QStringLiteral(".trvd")) ? current.size() - 5 : current.size();
    edit->setSelection(0, static_cast<int>(stem));
  }
  return dialog;
}

void CFileListPane::ShowContextMenu(const QPoint& at) {
  QTreeWidgetItem* item = tree_->itemAt(at);
  // A click beside the rows falls back to the current item.
  if (item == nullptr) item = tree_->currentItem();
  // The search starts at the second character and must find "trvd", which rules out the "Files"
  // root and plain serial rows.
  if (item == nullptr || item->text(0).indexOf(QStringLiteral("trvd"), 1) < 0) return;
  // Copied because renaming and deleting both refresh the tree, which destroys the item.
  const QString selected = item->text(0);
  QMenu menu(this);
  QAction* rename = menu.addAction(QStringLiteral("Rename"));
  QAction* remove = menu.addAction(QStringLiteral("Delete"));
  // The position is relative to the viewport and has to be mapped to the screen. Dismissing the
  // menu returns null, which matches neither action.
  QAction* chosen = menu.exec(tree_->viewport()->mapToGlobal(at));
  if (chosen == rename) {
    const std::unique_ptr<QInputDialog> dialog = RenameDialog(selected, this);
    if (dialog->exec() != QDialog::Accepted) return;
    const QString newName = dialog->textValue();
    // Checked before RenameFile, so an ill-formed name reaches neither the audit trail nor the
    // disk.
    if (const QString problem = NewNameProblem(newName); !problem.isEmpty()) {
      CMsgDlg::Show(this, QStringLiteral("Invalid new file name.\n") + problem);
      return;
    }
    const Result<void> result = RenameFile(selected, newName);
    if (!result && !result.error().empty()) {
      QMessageBox::warning(this, QStringLiteral("Rename"), QString::fromStdString(result.error()));
    }
  } else if (chosen == remove) {
    if (!CMsgDlg::Confirm(this, QStringLiteral("Are you sure to delete the log file %1?").arg(selected))) return;
    if (!DeleteFile(selected)) {
      QMessageBox::warning(this, QStringLiteral("Delete"), QStringLiteral("Cannot delete %1.").arg(selected));
    }
  }
}

}  // namespace tarvin::gui
