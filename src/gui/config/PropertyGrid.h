#pragma once
#include <QWidget>

class QLabel;

namespace tarvin::gui {

class PaneItemModel;
class PropertyGridDelegate;
class PropertyTreeView;

// A categorised property list over a pane's items with a help area under it
// that describes the current item. Refresh takes the pane's values again
// without building any widget.
class PropertyGrid : public QWidget {
  Q_OBJECT
 public:
  PropertyGrid(PaneItemModel& model, QWidget* parent = nullptr);

  // Drops an edit in progress, then shows the pane's values and states.
  void Refresh();
  // The help area's height; a grid lower than that shows only what fits.
  void SetHelpHeight(int height);
  int HelpHeight() const;

  PropertyTreeView& Tree() { return *tree_; }
  PropertyGridDelegate& Delegate() { return *delegate_; }
  QLabel& Help() { return *help_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnStructureBuilt();
  void OnSynced();
  void ShowHelp();
  void LayOut();

  PaneItemModel& model_;
  PropertyTreeView* tree_;
  PropertyGridDelegate* delegate_;
  QLabel* help_;
  int helpHeight_ = 10;
};

}  // namespace tarvin::gui
