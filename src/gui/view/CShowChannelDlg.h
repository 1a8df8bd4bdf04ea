#pragma once
#include <QDialog>
#include <array>

class QCheckBox;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// "Show Channels": which channels the graph draws and the data list fills.
class CShowChannelDlg : public QDialog {
  Q_OBJECT
 public:
  CShowChannelDlg(LoggerState& state, QWidget* parent = nullptr);
  QCheckBox* Box(int channel) const { return boxes_[static_cast<std::size_t>(channel)]; }

  // Whether the dialog may open for the readings in view.
  static bool MayOpen(const LoggerState& state);
  // OK: at least one channel must stay shown.
  void accept() override;

 private:
  LoggerState& state_;
  std::array<QCheckBox*, 8> boxes_{};
};

}  // namespace tarvin::gui
