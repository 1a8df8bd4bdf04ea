#include "gui/config/CPropertiesPane.h"

#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "core/config/ConfigPane.h"
#include "core/config/PaneLayout.h"
#include "gui/config/PaneItemModel.h"
#include "gui/config/PropertyGrid.h"

namespace tarvin::gui {
namespace {

constexpr int IconSize = 22;

QRect Rect(const PaneRect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

CPropertiesPane::CPropertiesPane(ConfigPane& pane, LoggerState& state, QWidget* parent)
    : QWidget(parent), pane_(pane), state_(state), model_(new PaneItemModel(pane, state, this)) {
  grid_ = new PropertyGrid(*model_, this);
  const PaneInfo& info = pane.Info();
  read_ = AddButton(QStringLiteral("Read"), info.readTip);
  write_ = AddButton(QStringLiteral("Write"), info.writeTip);
  connect(read_, &QToolButton::clicked, this, &CPropertiesPane::ReadRequested);
  connect(write_, &QToolButton::clicked, this, &CPropertiesPane::WriteRequested);
  // On panes without time sync the pointer stays null, so every later use has to test it.
  if (info.hasSyncTime) {
    syncTime_ = AddButton(QStringLiteral("Sync Time"), info.syncTimeTip);
    connect(syncTime_, &QToolButton::clicked, this, &CPropertiesPane::SyncTimeRequested);
  }
  connect(model_, &PaneItemModel::EditMessage, this, &CPropertiesPane::Message);
  // Focus given to the pane goes to the grid, so the keyboard works there directly.
  setFocusProxy(grid_);
}

QToolButton* CPropertiesPane::AddButton(const QString& name, std::string_view tip) {
  auto* button = new QToolButton(this);
  button->setIconSize(QSize(IconSize, IconSize));
  button->setAutoRaise(true);
  button->setAccessibleName(name);
  button->setObjectName(name);
  // An arrow alone does not say which way the settings go.
  button->setText(name);
  button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  button->setToolTip(QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size())));
  return button;
}

// The window holds eleven of these panes and shows one at a time: icons
// and tip colours wait until a pane is first seen, which keeps them out of
// the window's start.
void CPropertiesPane::DressOnce() {
  if (dressed_) return;
  dressed_ = true;
  read_->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
  write_->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
  if (syncTime_ != nullptr) syncTime_->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  // The tips of every pane, in the pane's own colours.
  setStyleSheet(QStringLiteral("QToolTip { color: black; background-color: rgb(225, 245, 225); }"));
  LayOut();  // the icons widen the buttons
}

void CPropertiesPane::BuildOnce() {
  if (pane_.Built()) return;
  pane_.FillGrid(false, state_);
  // The model counted its rows in the constructor, before this fill; without the sync, views would
  // go on using the old counts.
  model_->Sync();
}

// Safe to call on a pane that has never been shown: the structure is built first, so the grid has
// items to display.
void CPropertiesPane::Refresh() {
  BuildOnce();
  grid_->Refresh();
}

void CPropertiesPane::showEvent(QShowEvent* event) {
  // Both steps run before the base handler and return at once on later shows.
  DressOnce();
  BuildOnce();
  QWidget::showEvent(event);
}

void CPropertiesPane::resizeEvent(QResizeEvent*) { LayOut(); }

void CPropertiesPane::LayOut() {
  const PaneLayout layout = LayOutPane(width(), height());
  grid_->setGeometry(Rect(layout.grid));
  grid_->SetHelpHeight(layout.helpHeight);
  // Each button as wide as its text needs; one that would reach the next
  // button's place pushes it on.
  constexpr int Gap = 6;
  int end = 0;
  const auto place = [&end](QToolButton* button, const PaneRect& at) {
    QRect rect = Rect(at);
    rect.moveLeft(std::max(at.x, end + Gap));
    rect.setWidth(std::max(at.width, button->sizeHint().width()));
    button->setGeometry(rect);
    end = rect.right();
  };
  place(read_, layout.read);
  place(write_, layout.write);
  if (syncTime_ != nullptr) place(syncTime_, layout.syncTime);
}

}  // namespace tarvin::gui
