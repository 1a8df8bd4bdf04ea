#pragma once
#include <cstdint>

#include "core/config/ConfigPane.h"

namespace tarvin {

// The window's key of this pane.
inline constexpr Pane PdfDataSetupPane{265};

// "Setup (USB Normal)" of the mass-storage logger: six start modes, work and
// log modes, start thresholds.
class PdfDataPane : public ConfigPane {
 public:
  PdfDataPane();
  WriteOperation ChooseWrite(const LoggerState& state) const override;

 protected:
  void Build(PaneModel& model, const LoggerState& state) override;
  void Refresh(PaneModel& model, const LoggerState& state) override;
  EditResult Store(int itemId, std::string_view text, LoggerState& state) override;
};

}  // namespace tarvin
