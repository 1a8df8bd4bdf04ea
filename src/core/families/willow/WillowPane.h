#pragma once
#include "core/config/ConfigPane.h"

namespace tarvin {

// The window's key of this pane (the plain setup pane).
inline constexpr Pane WillowSetupPane = Pane::Setup;

// The "Setup" pane of the Willow group (families 1, 9, 10, 12 and every
// family without a pane of its own).
class WillowPane : public ConfigPane {
 public:
  WillowPane();
  WriteOperation ChooseWrite(const LoggerState& state) const override;

 protected:
  void Build(PaneModel& model, const LoggerState& state) override;
  void Refresh(PaneModel& model, const LoggerState& state) override;
  EditResult Store(int itemId, std::string_view text, LoggerState& state) override;

 private:
  void ApplyOffsetRules(PaneModel& model, const LoggerState& state) const;
  static void ApplyLimitRules(PaneModel& model, const LoggerState& state);
};

}  // namespace tarvin
