#include "core/families/alder/AlderPane.h"

#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/families/alder/AlderConfigBlock.h"
#include "core/state/LoggerState.h"

namespace tarvin {

AlderPane::AlderPane()
    : ConfigPane(PaneInfo{Pane::SetupAlder, "Alder Data Logger Setup", true, tip::ReadConfig, tip::SyncConfig,
                          tip::SyncTime}) {}

WriteOperation AlderPane::ChooseWrite(const LoggerState& state) const {
  RuleSet rules = RuleSet::J;
  switch (state.AlderModel) {
    case 10: rules = RuleSet::H; break;
    case 40: rules = RuleSet::I; break;
    case 50: rules = RuleSet::None; break;
    default: break;
  }
  return WriteOperation{rules, SendMode::T3, AlderConfigWrite};
}

void AlderPane::Build(PaneModel& model, const LoggerState& state) {
  model.AddCategory("A.System");
  model.AddItem(item::Name, ItemKind::Text);
  // The serial number can be changed for the whole run only when the
  // management password matched when the pane was built.
  model.AddItem(item::Serial, ItemKind::Text, !PasswordMatches(state));
  model.AddItem(item::Type, ItemKind::Text, true);
  model.AddItem(item::Model, ItemKind::Text, true);
  model.AddItem(item::TemperatureType, ItemKind::Choice, false, {"F", "C"});
  model.AddCategory("B.Sampling");
  model.AddItem(item::SamplingInterval, ItemKind::Number);
  model.AddItem(item::LogInterval, ItemKind::Number);
  model.AddCategory("C.Storage");
  model.AddItem(item::Logs, ItemKind::Text, true);
  model.AddItem(item::Total, ItemKind::Text, true);
  model.AddCategory("D.Offset");
  model.AddItem(item::Offset(0), ItemKind::Text);
  model.AddItem(item::Offset(1), ItemKind::Text);
}

void AlderPane::Refresh(PaneModel& model, const LoggerState& state) {
  model.SetValue(item::Name, LoggerNameText(state));
  model.SetValue(item::Serial, SerialText(state));
  model.SetValue(item::Type, "Data Logger");
  model.SetValue(item::Model, ModelTextOf(state, 8));
  model.SetValue(item::TemperatureType, TemperatureTypeText(state));
  model.SetValue(item::SamplingInterval, FormatWhole(state.SamplingInterval));
  model.SetValue(item::LogInterval, FormatWhole(state.LogInterval));
  model.SetValue(item::Logs, FormatWhole(state.LogCount));
  model.SetValue(item::Total, FormatWhole(state.LogCapacity));
  model.SetValue(item::Offset(0), FormatFixed(state.ChannelOffsets[0], 2, 1));
  model.SetValue(item::Offset(1), FormatFixed(state.ChannelOffsets[1], 2, 1));
  model.SetHidden(item::SamplingInterval, state.AlderModel != 10 && state.AlderModel != 40);
  model.SetHidden(item::Offset(1), state.ChannelCount == 1);
}

EditResult AlderPane::Store(int itemId, std::string_view text, LoggerState& state) {
  switch (itemId) {
    case item::Name: StoreLoggerName(state, text); return EditResult::Stored();
    case item::Serial: return StoreSerialExactTen(state, text);
    case item::TemperatureType: return StoreTemperatureType(state, text);
    case item::SamplingInterval: return StoreWhole(itemId, text, state.SamplingInterval);
    case item::LogInterval: return StoreWhole(itemId, text, state.LogInterval);
    case 151: return StoreReal(itemId, text, state.ChannelOffsets[0]);
    case 152: return StoreReal(itemId, text, state.ChannelOffsets[1]);
    default: return EditResult::Ignored();
  }
}

}  // namespace tarvin
