#pragma once
#include <QDialog>
#include <QTimer>

class QLineEdit;
class QProgressBar;

namespace tarvin::gui {

// The small connect progress window: one line of text over a bar that keeps
// moving (1, 3, 5, ... 31, 1, ...) every half second while it is shown.
class CCommProgressDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CCommProgressDlg(QWidget* parent = nullptr);
  void ShowText(const QString& text);
  QString Text() const;
  int Position() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void Step();
  QLineEdit* text_;
  QProgressBar* bar_;
  QTimer timer_;
};

}  // namespace tarvin::gui
