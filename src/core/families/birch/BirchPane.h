#pragma once
#include "core/config/ConfigPane.h"

namespace tarvin {

// The window's key of this pane.
inline constexpr Pane BirchSetupPane{244};

// "Setup (USB Normal)" of the Birch family (98-byte configuration replies).
class BirchPane : public ConfigPane {
 public:
  BirchPane();
  WriteOperation ChooseWrite(const LoggerState& state) const override;

 protected:
  void Build(PaneModel& model, const LoggerState& state) override;
  void Refresh(PaneModel& model, const LoggerState& state) override;
  EditResult Store(int itemId, std::string_view text, LoggerState& state) override;
};

}  // namespace tarvin
