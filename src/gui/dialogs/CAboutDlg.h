#pragma once
#include <QDialog>

namespace tarvin::gui {

// "About Tarvin": the program's name, version and what it is for.
class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace tarvin::gui
