/*
 * Makes the value editors and carries text between them and the model. The kind of the item picks
 * a combo box or a line edit, and the later steps tell the two apart by casting the widget. The
 * open editor is remembered in a guarded pointer, so that DropEdit can close it from outside.
 */
#include "gui/config/PropertyGridDelegate.h"

#include <QComboBox>
#include <QLineEdit>

#include "core/config/PaneModel.h"
#include "gui/config/PaneItemModel.h"

namespace tarvin::gui {

QWidget* PropertyGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex& index) const {
  QWidget* editor = nullptr;
  if (index.data(PaneItemModel::KindRole).toInt() == static_cast<int>(ItemKind::Choice)) {
    auto* combo = new QComboBox(parent);
    combo->addItems(index.data(PaneItemModel::ChoicesRole).toStringList());
    // Picking a text is the whole edit.
    auto* self = const_cast<PropertyGridDelegate*>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] {
      emit self->commitData(combo);
      emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
    });
    editor = combo;
  } else {
    auto* line = new QLineEdit(parent);
    line->setFrame(false);
    editor = line;
  }
  editor_ = editor;
  return editor;
}

void PropertyGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  const QString value = index.data(Qt::EditRole).toString();
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    // A value that is not among the choices gives index -1, which leaves the box blank;
    // setModelData then writes nothing.
    combo->setCurrentIndex(combo->findText(value));
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->setText(value);
  }
}

void PropertyGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  if (auto* combo = qobject_cast<QComboBox*>(editor)) {
    if (combo->currentIndex() >= 0) model->setData(index, combo->currentText());
  } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    model->setData(index, line->text());
  }
}

void PropertyGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  // The test keeps a late removal of an earlier editor from forgetting one opened since.
  if (editor_ == editor) editor_.clear();
  QStyledItemDelegate::destroyEditor(editor, index);
}

void PropertyGridDelegate::DropEdit() {
  // No commitData goes out here, so what was typed never reaches the model.
  if (editor_ != nullptr) emit closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
}

}  // namespace tarvin::gui
