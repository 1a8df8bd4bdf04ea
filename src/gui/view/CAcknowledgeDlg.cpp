/*
 * Shows an excursion and asks for a comment on it, with OK tied to the text typed. Every change of
 * the text runs Comment(), and its trimmed result decides whether OK is enabled, so the button and
 * the value a caller reads follow the same rule.
 */
#include "gui/view/CAcknowledgeDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvin::gui {

CAcknowledgeDlg::CAcknowledgeDlg(const QString& excursion, QWidget* parent)
    : QDialog(parent),
      comment_(new QPlainTextEdit(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(QStringLiteral("Acknowledge Excursion"));
  auto* shown = new QLabel(excursion, this);
  shown->setWordWrap(true);
  shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* ask = new QLabel(QStringLiteral("What was found and done (required); kept in the audit trail with your "
                                        "user name and the time:"),
                         this);
  ask->setWordWrap(true);
  ask->setBuddy(comment_);
  // Tab moves on to the buttons instead of putting a tab character into the comment.
  comment_->setTabChangesFocus(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(shown);
  layout->addWidget(ask);
  layout->addWidget(comment_, 1);
  layout->addWidget(buttons_);
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(comment_, &QPlainTextEdit::textChanged, this, [this] { OkButton()->setEnabled(!Comment().isEmpty()); });
  // The editor starts empty and has sent no textChanged yet, so the first state of OK is set by
  // hand.
  OkButton()->setEnabled(false);
  resize(480, 260);
}

QPushButton* CAcknowledgeDlg::OkButton() const { return buttons_->button(QDialogButtonBox::Ok); }

QString CAcknowledgeDlg::Comment() const { return comment_->toPlainText().trimmed(); }

}  // namespace tarvin::gui
