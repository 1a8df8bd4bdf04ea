#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tarvin::gui {

// The "Message" dialog: a long read-only text with OK and Cancel. Also the
// download progress window: opened with its buttons disabled, its text
// replaced on every progress step, the buttons enabled when finished.
class CMsgDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CMsgDlg(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const;
  void SetButtonsEnabled(bool enabled);
  bool ButtonsEnabled() const;

  // Shows `text` modally; true when closed with OK.
  static bool Show(QWidget* parent, const QString& text);

 protected:
  void reject() override;

 private:
  QPlainTextEdit* text_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace tarvin::gui
