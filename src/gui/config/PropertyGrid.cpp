/*
 * Stacks the property tree over a help label and keeps both in step with the item model. A model
 * reset expands all categories and then runs the same steps as a plain sync: hidden rows are
 * applied and the help text is built again. Moving to another row rebuilds only the help.
 */
#include "gui/config/PropertyGrid.h"

#include <QLabel>

#include "gui/config/PaneItemModel.h"
#include "gui/config/PropertyGridDelegate.h"
#include "gui/config/PropertyTreeView.h"

namespace tarvin::gui {

PropertyGrid::PropertyGrid(PaneItemModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      tree_(new PropertyTreeView(this)),
      delegate_(new PropertyGridDelegate(this)),
      help_(new QLabel(this)) {
  tree_->setModel(&model_);
  tree_->setItemDelegate(delegate_);
  help_->setWordWrap(true);
  help_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  help_->setFrameShape(QFrame::StyledPanel);
  help_->setTextFormat(Qt::RichText);
  help_->setBackgroundRole(QPalette::Base);
  help_->setAutoFillBackground(true);
  help_->setMargin(3);
  setFocusProxy(tree_);
  connect(&model_, &QAbstractItemModel::modelReset, this, &PropertyGrid::OnStructureBuilt);
  connect(&model_, &PaneItemModel::Synced, this, &PropertyGrid::OnSynced);
  // Has to follow setModel above, because the tree gets a new selection model with each model it
  // is given.
  connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, &PropertyGrid::ShowHelp);
  // Rows the model already holds send no reset, so the first expand is done by hand.
  OnStructureBuilt();
}

void PropertyGrid::Refresh() {
  // The editor goes first, so a half-typed value cannot be committed over the values being taken.
  delegate_->DropEdit();
  model_.Sync();
}

void PropertyGrid::SetHelpHeight(int height) {
  helpHeight_ = height;
  LayOut();
}

int PropertyGrid::HelpHeight() const { return helpHeight_; }

void PropertyGrid::resizeEvent(QResizeEvent*) { LayOut(); }

void PropertyGrid::LayOut() {
  // With a help height of 10 and a grid only 6 high, the help gets 6 and the tree 0, never a
  // negative height.
  const int help = std::min(helpHeight_, height());
  tree_->setGeometry(0, 0, width(), height() - help);
  help_->setGeometry(0, height() - help, width(), help);
}

void PropertyGrid::OnStructureBuilt() {
  tree_->expandAll();
  OnSynced();
}

void PropertyGrid::OnSynced() {
  tree_->ApplyHiddenRows();
  ShowHelp();
}

void PropertyGrid::ShowHelp() {
  const QModelIndex current = tree_->currentIndex();
  if (!current.isValid()) {
    help_->clear();
    return;
  }
  const QString caption = current.siblingAtColumn(PaneItemModel::CaptionColumn).data().toString();
  const QString description = current.data(PaneItemModel::DescriptionRole).toString();
  QString text = QStringLiteral("<b>%1</b>").arg(caption.toHtmlEscaped());
  if (!description.trimmed().isEmpty()) {
    // Escaping comes before the line breaks are put in; the other way round the <br> tags would
    // show as text.
    text += QStringLiteral("<br>") + description.trimmed().toHtmlEscaped().replace('\n', QStringLiteral("<br>"));
  }
  help_->setText(text);
}

}  // namespace tarvin::gui
