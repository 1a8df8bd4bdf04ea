#pragma once
#include <QDialog>

class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;

namespace tarvin::gui {

// "Acknowledge Excursion": what was found and done about one excursion. The
// comment is required, so OK stays off while it is blank.
class CAcknowledgeDlg : public QDialog {
  Q_OBJECT
 public:
  CAcknowledgeDlg(const QString& excursion, QWidget* parent = nullptr);
  QPlainTextEdit* CommentEdit() const { return comment_; }
  QPushButton* OkButton() const;
  // Without the blanks around it.
  QString Comment() const;

 private:
  QPlainTextEdit* comment_;
  QDialogButtonBox* buttons_;
};

}  // namespace tarvin::gui
