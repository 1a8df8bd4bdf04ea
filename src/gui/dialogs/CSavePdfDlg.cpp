/*
 * Extends Qt's save dialog with a printed name, a meaning and a note, placed in rows under the
 * file name. The reason passed in decides whether the two fields can be used. After the dialog is
 * accepted, the caller reads the file from the base class and the signature from SignAs and
 * Meaning.
 */
#include "gui/dialogs/CSavePdfDlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace tarvin::gui {

CSavePdfDlg::CSavePdfDlg(QWidget* parent, const QString& filter, const QString& suggested,
                         const QString& whyNoSignature)
    : QFileDialog(parent, QStringLiteral("Save To PDF"), suggested, filter),
      signAs_(new QLineEdit(this)),
      meaning_(new QComboBox(this)),
      note_(new QLabel(this)) {
  // The signature's fields go under the file name, which only Qt's own
  // dialog lets one add.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  signAs_->setPlaceholderText(QStringLiteral("printed name; empty: not signed"));
  // The two entries are suggestions; another meaning can be typed.
  meaning_->setEditable(true);
  meaning_->addItems({QStringLiteral("reviewed"), QStringLiteral("approved")});
  note_->setWordWrap(true);
  // One label serves both cases: how the signature is kept, or why there can be none.
  note_->setText(whyNoSignature.isEmpty()
                     ? QStringLiteral("The signature is kept in the audit trail, bound to this record file.")
                     : whyNoSignature);
  signAs_->setEnabled(whyNoSignature.isEmpty());
  meaning_->setEnabled(whyNoSignature.isEmpty());

  auto* fields = new QHBoxLayout;
  fields->addWidget(signAs_, 2);
  auto* meaningLabel = new QLabel(QStringLiteral("Meaning:"), this);
  meaningLabel->setBuddy(meaning_);
  fields->addWidget(meaningLabel);
  fields->addWidget(meaning_, 1);
  auto* signLabel = new QLabel(QStringLiteral("Sign as:"), this);
  signLabel->setBuddy(signAs_);
  // The layout belongs to Qt's dialog, so its type is checked. rowCount is the first free row:
  // with rows 0 to 3 in use, the fields go to row 4 and the note to row 5. Without a grid the
  // widgets are hidden, or they would lie unplaced over the dialog.
  if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
    const int row = grid->rowCount();
    grid->addWidget(signLabel, row, 0);
    grid->addLayout(fields, row, 1);
    grid->addWidget(note_, row + 1, 1);
  } else {
    for (QWidget* widget : {static_cast<QWidget*>(signLabel), static_cast<QWidget*>(meaningLabel),
                            static_cast<QWidget*>(signAs_), static_cast<QWidget*>(meaning_),
                            static_cast<QWidget*>(note_)}) {
      widget->hide();
    }
  }
}

// A name of blanks alone comes out empty, which counts as not signed.
QString CSavePdfDlg::SignAs() const { return signAs_->text().trimmed(); }

// The box starts on "reviewed", so a meaning is no sign of a signature; the name decides.
QString CSavePdfDlg::Meaning() const { return meaning_->currentText().trimmed(); }

}  // namespace tarvin::gui
