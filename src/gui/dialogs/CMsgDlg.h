#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace tarvin::gui {

// The "Message" dialog: a long read-only text with OK and Cancel. Also the
// download progress window: opened with OK disabled (and Cancel too unless
// the download can be stopped), its text replaced on every progress step,
// the buttons enabled when finished.
class CMsgDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CMsgDlg(QWidget* parent = nullptr);
  void SetText(const QString& text);
  QString Text() const;
  void SetButtonsEnabled(bool enabled);
  bool ButtonsEnabled() const;
  // While running, Cancel (and Escape) asks to stop instead of closing.
  void SetRunning(bool cancellable);
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  // Shows `text` modally; true when closed with OK.
  static bool Show(QWidget* parent, const QString& text);
  // The same for a question whose OK destroys data: Enter answers Cancel.
  static bool Confirm(QWidget* parent, const QString& text);

 signals:
  void CancelRequested();

 protected:
  void reject() override;

 private:
  bool running_ = false;
  QPlainTextEdit* text_;
  QPushButton* ok_;
  QPushButton* cancel_;
};

}  // namespace tarvin::gui
