/*
 * Creates one dock per pane, hides it at once and afterwards only shows, raises, resizes or hides
 * it. Add files each dock under its pane id, and the other methods find it through Dock, so a call
 * for a pane that was never added does nothing, or returns false or nullptr.
 */
#include "gui/frame/DockingPanes.h"

#include <QDockWidget>
#include <QMainWindow>

namespace tarvin::gui {
namespace {

struct PaneEntry {
  Pane pane;
  const char* title;
};

constexpr PaneEntry Entries[] = {
    {Pane::Query, "Query"},
    {Pane::DataList, "Data List"},
    {Pane::SerialTrace, "Serial Trace"},
    {Pane::FileList, "File List"},
    {Pane::ChannelsSetup, "Channels Setup"},
    {StatisticsPaneId, "Statistics"},
    {ArchivePaneId, "Archive"},
};

}  // namespace

QString DockingPanes::Title(Pane pane) {
  for (const PaneEntry& entry : Entries) {
    if (entry.pane == pane) return QString::fromLatin1(entry.title);
  }
  // A pane without a row gets an empty title.
  return {};
}

void DockingPanes::Add(Pane pane, QWidget* content, const QString& title) {
  auto* dock = new QDockWidget(title.isEmpty() ? Title(pane) : title, &frame_);
  // The name comes from the pane's number, such as pane4003 for the statistics. QMainWindow
  // identifies docks by object name when it saves and restores a layout, so names must be unique
  // and stable.
  dock->setObjectName(QStringLiteral("pane%1").arg(static_cast<int>(pane)));
  dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
  dock->setWidget(content);
  // Wide tables go under the graph, where they have the window's width.
  const bool bottom = pane == Pane::SerialTrace || pane == StatisticsPaneId;
  frame_.addDockWidget(bottom ? Qt::BottomDockWidgetArea : Qt::LeftDockWidgetArea, dock);
  if (bottom) {
    frame_.resizeDocks({dock}, {250}, Qt::Vertical);
  } else {
    frame_.resizeDocks({dock}, {pane == Pane::Query ? 330 : 300}, Qt::Horizontal);
    // The panes of the left side share it as tabs, so showing one leaves
    // the others a click away.
    if (firstLeft_ == nullptr) {
      // The first left dock is the anchor: later ones are tabbed onto it, so it must stay alive.
      firstLeft_ = dock;
    } else {
      frame_.tabifyDockWidget(firstLeft_, dock);
    }
  }
  dock->hide();
  docks_[pane] = dock;
}

void DockingPanes::CloseAll() {
  for (auto& [pane, dock] : docks_) dock->hide();
}

void DockingPanes::Show(Pane pane) {
  if (QDockWidget* dock = Dock(pane)) {
    dock->show();
    // Showing alone could leave the dock behind another tab; raising brings it to the front.
    dock->raise();
  }
}

void DockingPanes::FitWidth(Pane pane, int width) {
  if (QDockWidget* dock = Dock(pane)) frame_.resizeDocks({dock}, {width}, Qt::Horizontal);
}

void DockingPanes::Close(Pane pane) {
  if (QDockWidget* dock = Dock(pane)) dock->hide();
}

bool DockingPanes::IsOpen(Pane pane) const {
  const QDockWidget* dock = Dock(pane);
  // isHidden looks at the dock's own state, so a pane behind another tab still counts as open.
  return dock != nullptr && !dock->isHidden();
}

QDockWidget* DockingPanes::Dock(Pane pane) const {
  const auto it = docks_.find(pane);
  return it == docks_.end() ? nullptr : it->second;
}

QWidget* DockingPanes::Content(Pane pane) const {
  const QDockWidget* dock = Dock(pane);
  return dock == nullptr ? nullptr : dock->widget();
}

}  // namespace tarvin::gui
