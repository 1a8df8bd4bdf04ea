#pragma once
#include <QPointer>
#include <QStyledItemDelegate>

namespace tarvin::gui {

// Editors of the property grid: a line for text and number items (the pane
// judges what was typed), a fixed list for choice items. Edits are committed
// on Enter, on leaving the editor and on picking a choice; Escape drops them.
class PropertyGridDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  // Closes the open editor without committing what it holds.
  void DropEdit();
  QWidget* OpenEditor() const { return editor_; }

 private:
  mutable QPointer<QWidget> editor_;
};

}  // namespace tarvin::gui
