#include "core/families/cedar_octo/CedarOctoPane.h"

#include <algorithm>

#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/families/cedar_octo/CedarOctoConfigBlock.h"
#include "core/state/LoggerState.h"

namespace tarvin {

CedarOctoPane::CedarOctoPane()
    : ConfigPane(PaneInfo{Pane::SetupCedarOcto, "Setup (Cedar-Octo V1.0)", false, tip::GetSetup,
                          tip::SyncSetupAndTime, {}}) {}

WriteOperation CedarOctoPane::ChooseWrite(const LoggerState& state) const {
  const std::uint16_t type = state.DeviceTypeCode;
  RuleSet rules = RuleSet::DWithoutOffsets;
  if (type == 80 || type == 112) rules = RuleSet::E;
  if (type == 81) rules = RuleSet::D;
  return WriteOperation{rules, SendMode::T1, CedarOctoConfigWrite};
}

void CedarOctoPane::Build(PaneModel& model, const LoggerState& state) {
  model.AddCategory("A.System");
  model.AddItem(item::Name, ItemKind::Text);
  model.AddItem(item::Serial, ItemKind::Text, true);
  model.AddItem(item::Type, ItemKind::Text, true);
  model.AddItem(item::Model, ItemKind::Text, true);
  model.AddItem(item::Firmware, ItemKind::Text, true);
  // Only a pane first built for a type-81 logger has the unit item.
  if (state.DeviceTypeCode == 81) model.AddItem(item::TemperatureType, ItemKind::Choice, true, {"F", "C"});
  model.AddCategory("B.Sampling");
  model.AddItem(item::SamplingInterval, ItemKind::Number);
  model.AddItem(item::LogInterval, ItemKind::Number);
  model.AddCategory("C.Storage");
  model.AddItem(item::Logs, ItemKind::Text, true);
  model.AddItem(item::Total, ItemKind::Text, true);
  model.AddCategory("D.Offset");
  for (int c = 0; c < 8; ++c) model.AddItem(item::Offset(c), ItemKind::Text);
  model.AddCategory("E.Channel Name");
  for (int c = 0; c < 8; ++c) model.AddItem(item::ChannelName(c), ItemKind::Text);
}

void CedarOctoPane::Refresh(PaneModel& model, const LoggerState& state) {
  model.SetValue(item::Name, LoggerNameText(state));
  model.SetValue(item::Serial, SerialText(state));
  model.SetValue(item::Type, "data logger");
  model.SetValue(item::Model, ModelTextOf(state, 8));
  model.SetValue(item::Firmware, FirmwareTextOf(state));
  model.SetValue(item::TemperatureType, TemperatureTypeText(state));
  model.SetValue(item::SamplingInterval, FormatWhole(state.SamplingInterval));
  model.SetValue(item::LogInterval, FormatWhole(state.LogInterval));
  model.SetValue(item::Logs, FormatWhole(state.LogCount));
  model.SetValue(item::Total, FormatWhole(state.LogCapacity));

  const std::uint16_t type = state.DeviceTypeCode;
  const int namesShown = (type == 80 || type == 81) ? 8 : (type == 112 ? 2 : 0);
  const int offsetsShown = state.ChannelCount == 2 ? 2 : 8;
  const bool offsetsEditable = PasswordMatches(state);
  for (int c = 0; c < 8; ++c) {
    const auto k = static_cast<std::size_t>(c);
    model.SetValue(item::ChannelName(c), state.ChannelNames[k]);
    model.SetHidden(item::ChannelName(c), c >= namesShown);
    model.SetValue(item::Offset(c), FormatFixed(state.ChannelOffsets[k], 3, 1));
    model.SetHidden(item::Offset(c), c >= offsetsShown);
    model.SetReadOnly(item::Offset(c), !offsetsEditable);
  }
}

EditResult CedarOctoPane::Store(int itemId, std::string_view text, LoggerState& state) {
  switch (itemId) {
    case item::Name: StoreLoggerName(state, text); return EditResult::Stored();
    case item::SamplingInterval: return StoreWhole(itemId, text, state.SamplingInterval);
    case item::LogInterval: return StoreWhole(itemId, text, state.LogInterval);
    default: break;
  }
  if (const int c = item::OffsetChannel(itemId); c >= 0) {
    return StoreReal(itemId, text, state.ChannelOffsets[static_cast<std::size_t>(c)]);
  }
  if (const int c = item::ChannelNameChannel(itemId); c >= 0) {
    std::string name(text);
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    state.ChannelNames[static_cast<std::size_t>(c)] = std::move(name);
    return EditResult::Stored();
  }
  return EditResult::Ignored();
}

}  // namespace tarvin
