#pragma once
#include <array>

#include "core/accessory/UniversalInputExchange.h"
#include "gui/accessory/CAccessoryDlg.h"

class QComboBox;
class QLabel;

namespace tarvin::gui {

// The four inputs of the universal logger: what each measures, its range,
// the values the range's ends display and the unit the channel shows. Reads
// them on opening and shows those of the logger's channels; Sync waits for
// a read.
class CCedarUniSetupDlg : public CAccessoryDlg {
  Q_OBJECT
 public:
  struct InputControls {
    QComboBox* inputType = nullptr;
    QComboBox* thermocouple = nullptr;
    QLineEdit* measureLow = nullptr;
    QLineEdit* measureHigh = nullptr;
    QLineEdit* displayLow = nullptr;
    QLineEdit* displayHigh = nullptr;
    QLineEdit* unit = nullptr;
  };

  CCedarUniSetupDlg(Engine& engine, AccessorySession& accessories, Prompts& prompts, QWidget* parent = nullptr);
  const InputControls& Input(std::size_t i) const { return inputs_[i]; }
  QPushButton* ReadButton() const { return read_; }
  QPushButton* SyncButton() const { return sync_; }
  QLabel* Note() const { return note_; }

  void OnAccessoryEvent(AccessoryEvent event, bool succeeded) override;

 private:
  QWidget* BuildGroup(std::size_t i);
  void ShowInputs(const UniversalInputs& inputs);
  void Sync();

  std::array<InputControls, 4> inputs_{};
  QPushButton* read_;
  QPushButton* sync_;
  QLabel* note_;
  bool readAsked_ = false;
};

}  // namespace tarvin::gui
