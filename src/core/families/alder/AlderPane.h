#pragma once
#include "core/config/ConfigPane.h"

namespace tarvin {

// The window's key of this pane.
inline constexpr Pane AlderSetupPane{167};

// "Alder Data Logger Setup": families 5 and 6.
class AlderPane : public ConfigPane {
 public:
  AlderPane();
  WriteOperation ChooseWrite(const LoggerState& state) const override;

 protected:
  void Build(PaneModel& model, const LoggerState& state) override;
  void Refresh(PaneModel& model, const LoggerState& state) override;
  EditResult Store(int itemId, std::string_view text, LoggerState& state) override;
};

}  // namespace tarvin
