#pragma once
#include <QString>
#include <map>

#include "core/session/Pane.h"

class QDockWidget;
class QMainWindow;
class QWidget;

namespace tarvin::gui {

// The statistics dock: the window's own pane, which the session never asks for.
inline constexpr Pane StatisticsPaneId = static_cast<Pane>(4003);
// The archive dock: the window's own as well.
inline constexpr Pane ArchivePaneId = static_cast<Pane>(4004);

// The docking panes of the main window: created once, then only shown and
// closed.
class DockingPanes {
 public:
  explicit DockingPanes(QMainWindow& frame) : frame_(frame) {}
  // Docks `content` under `title` (by default the pane's own) on its side.
  void Add(Pane pane, QWidget* content, const QString& title = {});
  void CloseAll();
  // Shows the pane in front of the others of its side.
  void Show(Pane pane);
  // Gives the side the pane is docked on this width.
  void FitWidth(Pane pane, int width);
  void Close(Pane pane);
  bool IsOpen(Pane pane) const;
  QDockWidget* Dock(Pane pane) const;
  QWidget* Content(Pane pane) const;


 private:
  static QString Title(Pane pane);

  QMainWindow& frame_;
  std::map<Pane, QDockWidget*> docks_;
  QDockWidget* firstLeft_ = nullptr;
};

}  // namespace tarvin::gui
