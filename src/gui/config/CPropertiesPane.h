#pragma once
#include <QWidget>
#include <string_view>

class QToolButton;

namespace tarvin {
class ConfigPane;
struct LoggerState;
}  // namespace tarvin

namespace tarvin::gui {

class PaneItemModel;
class PropertyGrid;

// A logger's setup pane: Read, Write and (on some models) Sync Time above
// the property grid. The eleven panes differ only in the core pane they
// show; the buttons are forwarded to the main window.
class CPropertiesPane : public QWidget {
  Q_OBJECT
 public:
  CPropertiesPane(ConfigPane& pane, LoggerState& state, QWidget* parent = nullptr);

  ConfigPane& Pane() { return pane_; }
  PropertyGrid& Grid() { return *grid_; }
  QToolButton& ReadButton() { return *read_; }
  QToolButton& WriteButton() { return *write_; }
  // nullptr on the panes without it.
  QToolButton* SyncTimeButton() { return syncTime_; }

  // A configuration block was decoded: show the pane's values.
  void Refresh();

 signals:
  void ReadRequested();
  void WriteRequested();
  void SyncTimeRequested();
  // An edit brought a message for the user.
  void Message(const QString& text, bool refused);

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* AddButton(const QString& name, std::string_view tip);
  void DressOnce();
  // Places the grid and the buttons in the pane's size.
  void LayOut();
  // The structure is built by the logger in view when the pane first shows.
  void BuildOnce();

  ConfigPane& pane_;
  LoggerState& state_;
  PaneItemModel* model_;
  PropertyGrid* grid_;
  QToolButton* read_;
  QToolButton* write_;
  QToolButton* syncTime_ = nullptr;
  bool dressed_ = false;
};

}  // namespace tarvin::gui
