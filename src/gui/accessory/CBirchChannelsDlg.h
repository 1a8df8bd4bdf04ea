#pragma once
#include <QWidget>
#include <array>

#include "core/accessory/AccessorySession.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tarvin {
class Engine;
}

namespace tarvin::gui {

// The Birch logger's channel setup, shown in the Channels Setup pane: the
// two current inputs, the count/rate input and the units its LCD shows.
// Its messages go where the session's do.
class CBirchChannelsDlg : public QWidget, public AccessoryListener {
  Q_OBJECT
 public:
  struct CurrentControls {
    QLineEdit* currentLow = nullptr;
    QLineEdit* currentHigh = nullptr;
    QLineEdit* displayLow = nullptr;
    QLineEdit* displayHigh = nullptr;
  };

  CBirchChannelsDlg(Engine& engine, AccessorySession& accessories, QWidget* parent = nullptr);
  ~CBirchChannelsDlg() override;

  const CurrentControls& Current(std::size_t i) const { return currents_[i]; }
  QLineEdit* Unit(std::size_t i) const { return units_[i]; }
  QComboBox* WorkMode() const { return workMode_; }
  QLineEdit* Multiplier() const { return multiplier_; }
  QPushButton* GetButton() const { return get_; }
  QPushButton* SysButton() const { return sys_; }

  // Shows the setup last read from or written to the logger.
  void Refresh();
  void OnAccessoryEvent(AccessoryEvent event, bool succeeded) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildCurrentGroup(std::size_t i);
  QWidget* BuildCountGroup();
  void Sys();

  Engine& engine_;
  AccessorySession& accessories_;
  std::array<CurrentControls, 2> currents_{};
  std::array<QLineEdit*, 3> units_{};
  QComboBox* workMode_;
  QLineEdit* multiplier_;
  QPushButton* get_;
  QPushButton* sys_;
};

}  // namespace tarvin::gui
