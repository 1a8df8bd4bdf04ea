#pragma once
#include <QDialog>
#include <array>

#include "gui/view/LimitsProfile.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;

namespace tarvin {
struct LoggerState;
}

namespace tarvin::gui {

// "Alarm Limits": per channel whether it has limits, and its low and high
// limit in the channel's unit. "File Limits" goes back to the limits the
// record file holds.
class CLimitsDlg : public QDialog {
  Q_OBJECT
 public:
  CLimitsDlg(const LoggerState& state, const ChannelLimitSet& shown, QWidget* parent = nullptr);
  QCheckBox* Use(int channel) const { return use_[static_cast<std::size_t>(channel)]; }
  QDoubleSpinBox* Low(int channel) const { return low_[static_cast<std::size_t>(channel)]; }
  QDoubleSpinBox* High(int channel) const { return high_[static_cast<std::size_t>(channel)]; }
  ChannelLimitSet Limits() const;
  // The user asked for the file's limits rather than entered ones.
  bool FileLimitsChosen() const { return fileLimits_; }
  // The error shown when OK was refused; empty once accepted.
  QString Error() const { return error_; }

  // OK: a low limit above its high limit is refused with a message.
  void accept() override;

 private:
  std::size_t channels_ = 0;
  std::array<QCheckBox*, MaxChannels> use_{};
  std::array<QDoubleSpinBox*, MaxChannels> low_{};
  std::array<QDoubleSpinBox*, MaxChannels> high_{};
  QLabel* message_ = nullptr;
  QString error_;
  bool fileLimits_ = false;
};

}  // namespace tarvin::gui
