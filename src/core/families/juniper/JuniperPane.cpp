#include "core/families/juniper/JuniperPane.h"

#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/families/juniper/JuniperConfigBlock.h"
#include "core/families/juniper/JuniperRules.h"
#include "core/families/juniper/JuniperSettings.h"
#include "core/state/LoggerState.h"

namespace tarvin {

JuniperPane::JuniperPane()
    : ConfigPane(PaneInfo{JuniperSetupPane, "IR Data Logger Setup", false, tip::GetSetup, tip::SyncSetupAndTime,
                          {}}) {}

WriteOperation JuniperPane::ChooseWrite(const LoggerState&) const {
  return WriteOperation{&JuniperRules, SendMode::T4,
                        [](LoggerState& s, const LocalTime&) { return JuniperConfigWrite(s); }};
}

void JuniperPane::Build(PaneModel& model, const LoggerState&) {
  model.AddCategory("A.System");
  model.AddItem(item::Name, ItemKind::Text);
  model.AddItem(item::Type, ItemKind::Text, true);
  model.AddItem(item::Model, ItemKind::Text, true);
  model.AddItem(item::Serial, ItemKind::Text, true);
  model.AddItem(item::Firmware, ItemKind::Text, true);
  model.AddItem(item::SamplingInterval, ItemKind::Number);
  model.AddItem(item::LogInterval, ItemKind::Number);
  model.AddItem(item::StartMode, ItemKind::Choice, false, {"No delay", "Delay"});
  model.AddItem(item::DelayTime, ItemKind::Number);
  model.AddItem(item::Logs, ItemKind::Text, true);
  model.AddItem(item::Total, ItemKind::Text, true);
  model.AddItem(item::TemperatureType, ItemKind::Choice, false, {"F", "C"});
  model.AddItem(item::FireRate, ItemKind::Number);
  model.AddItem(item::Offset(0), ItemKind::Text);
}

// The Juniper block carries its start as StartMode and StartParameter, so
// the start items show and take those fields (the block has no other).
void JuniperPane::Refresh(PaneModel& model, const LoggerState& state) {
  model.SetValue(item::Name, LoggerNameText(state));
  model.SetValue(item::Type, "IR Logger");
  model.SetValue(item::Model, ModelTextOf(state, 6));
  model.SetValue(item::Serial, SerialText(state));
  model.SetValue(item::Firmware, FirmwareTextOf(state));
  RefreshIntervals(model, state);
  model.SetValue(item::StartMode, state.StartMode != 0 ? "Delay" : "No delay");
  model.SetValue(item::DelayTime, FormatWhole(state.StartParameter));
  RefreshLogCounts(model, state);
  model.SetValue(item::TemperatureType, TemperatureTypeText(state));
  model.SetValue(item::FireRate, FormatWhole(JuniperSettings::Of(state).FireRate));
  model.SetValue(item::Offset(0), FormatFixed(state.ChannelOffsets[0], 2, 1));
}

EditResult JuniperPane::Store(int itemId, std::string_view text, LoggerState& state) {
  switch (itemId) {
    case item::StartMode: state.StartMode = text == "Delay" ? 1 : 0; return EditResult::Stored();
    case item::DelayTime: return StoreWhole(itemId, text, state.StartParameter);
    case item::FireRate: return StoreWhole(itemId, text, JuniperSettings::Of(state).FireRate);
    default: return StoreSharedItem(itemId, text, state).value_or(EditResult::Ignored());
  }
}

}  // namespace tarvin
