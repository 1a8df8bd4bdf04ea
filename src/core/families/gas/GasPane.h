#pragma once
#include "core/config/ConfigPane.h"

namespace tarvin {

// The window's key of this pane.
inline constexpr Pane GasSetupPane{243};

// "Setup (USB Normal)" of the gas loggers (and of a Birch logger whose reply
// is the gas layout). Its categories depend on the device type in view when
// the pane is first built.
class GasPane : public ConfigPane {
 public:
  GasPane();
  WriteOperation ChooseWrite(const LoggerState& state) const override;

 protected:
  void Build(PaneModel& model, const LoggerState& state) override;
  void Refresh(PaneModel& model, const LoggerState& state) override;
  EditResult Store(int itemId, std::string_view text, LoggerState& state) override;
};

}  // namespace tarvin
