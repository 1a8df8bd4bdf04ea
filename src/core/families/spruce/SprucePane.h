#pragma once
#include <cstdint>

#include "core/config/ConfigPane.h"

namespace tarvin {

// The window's key of this pane.
inline constexpr Pane SpruceSetupPane{164};

// "Setup (USB Normal)" of the Spruce and SpruceB families.
class SprucePane : public ConfigPane {
 public:
  SprucePane();
  WriteOperation ChooseWrite(const LoggerState& state) const override;

 protected:
  void Build(PaneModel& model, const LoggerState& state) override;
  void Refresh(PaneModel& model, const LoggerState& state) override;
  EditResult Store(int itemId, std::string_view text, LoggerState& state) override;

 private:
  void ShowStartItems(PaneModel& model, std::uint8_t startMode);

  // The delay and start time last read from the logger, restored when the
  // user switches back to that start mode.
  std::uint32_t keptDelay_ = 0;
  std::uint32_t keptStartTime_ = 0;
};

// The write of the Spruce and PDF-data panes: the mass-storage logger's own
// settings write, or the Spruce block.
WriteOperation SpruceWriteOperation(const LoggerState& state);

}  // namespace tarvin
