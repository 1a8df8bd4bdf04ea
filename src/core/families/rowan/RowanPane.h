#pragma once
#include "core/config/ConfigPane.h"

namespace tarvin {

// The window's key of this pane.
inline constexpr Pane RowanSetupPane{4002};

// "Setup (Rowan V1.0)": the Rowan family and Alder loggers of type 22.
class RowanPane : public ConfigPane {
 public:
  RowanPane();
  WriteOperation ChooseWrite(const LoggerState& state) const override;

 protected:
  void Build(PaneModel& model, const LoggerState& state) override;
  void Refresh(PaneModel& model, const LoggerState& state) override;
  EditResult Store(int itemId, std::string_view text, LoggerState& state) override;
};

}  // namespace tarvin
