#pragma once
#include "core/config/ConfigPane.h"

namespace tarvin {

// The window's key of this pane.
inline constexpr Pane CedarOctoSetupPane{205};

// "Setup (Cedar-Octo V1.0)": eight offsets and eight channel names.
class CedarOctoPane : public ConfigPane {
 public:
  CedarOctoPane();
  WriteOperation ChooseWrite(const LoggerState& state) const override;

 protected:
  void Build(PaneModel& model, const LoggerState& state) override;
  void Refresh(PaneModel& model, const LoggerState& state) override;
  EditResult Store(int itemId, std::string_view text, LoggerState& state) override;
};

}  // namespace tarvin
