#pragma once
#include <QTreeView>

namespace tarvin::gui {

// The list of the property grid. Keys as in a property grid: arrows move
// between rows (left and right fold categories), Enter or F2 edits the
// current item's value, Escape drops the edit, Tab goes to the next item.
// An edit asked for on a caption edits that row's value.
class PropertyTreeView : public QTreeView {
  Q_OBJECT
 public:
  explicit PropertyTreeView(QWidget* parent = nullptr);

  // Shows or hides each item row as the model says.
  void ApplyHiddenRows();
  // The caption column as wide as its captions need, within bounds.
  void FitCaptionColumn();

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The next (or previous) shown item row after `from`, skipping categories.
  QModelIndex NextItem(const QModelIndex& from, bool forward) const;
};

}  // namespace tarvin::gui
