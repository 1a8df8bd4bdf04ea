#include "core/families/willow/WillowPane.h"

#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/families/willow/WillowConfigBlock.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr int kLimitOrder[] = {126, 127, 129, 130, 148, 147, 149, 150};

}  // namespace

WillowPane::WillowPane()
    : ConfigPane(PaneInfo{Pane::SetupWillow, "Setup", false, tip::GetSetup, tip::SyncSetupAndTime, {}}) {}

WriteOperation WillowPane::ChooseWrite(const LoggerState&) const {
  return WriteOperation{RuleSet::A, SendMode::T1, WillowConfigWrite};
}

void WillowPane::Build(PaneModel& model, const LoggerState&) {
  model.AddCategory("A.System");
  model.AddItem(item::Name, ItemKind::Text);
  model.AddItem(item::Serial, ItemKind::Text, true);
  model.AddItem(item::Type, ItemKind::Text, true);
  model.AddItem(item::Model, ItemKind::Text, true);
  model.AddItem(item::Firmware, ItemKind::Text, true);
  model.AddCategory("B.Sampling");
  model.AddItem(item::SamplingInterval, ItemKind::Number);
  model.AddItem(item::LogInterval, ItemKind::Number);
  model.AddCategory("C.Storage");
  model.AddItem(item::Logs, ItemKind::Text, true);
  model.AddItem(item::Manual, ItemKind::Text, true);
  model.AddItem(item::Total, ItemKind::Text, true);
  model.AddCategory("Alarm Threashold");
  for (int id : kLimitOrder) model.AddItem(id, ItemKind::Number);
  model.AddCategory("D.Offset");
  for (int c = 0; c < 8; ++c) model.AddItem(item::Offset(c), ItemKind::Text);
}

void WillowPane::Refresh(PaneModel& model, const LoggerState& state) {
  model.SetValue(item::Name, LoggerNameText(state));
  model.SetValue(item::Serial, SerialText(state));
  model.SetValue(item::Type, "data logger");
  model.SetValue(item::Model, ModelTextOf(state, 6));
  model.SetValue(item::Firmware, FirmwareTextOf(state));
  model.SetValue(item::SamplingInterval, FormatWhole(state.SamplingInterval));
  model.SetValue(item::LogInterval, FormatWhole(state.LogInterval));
  model.SetValue(item::Logs, FormatWhole(state.LogCount));
  model.SetValue(item::Manual, FormatWhole(state.ManualLogCount));
  model.SetValue(item::Total, FormatWhole(state.LogCapacity));
  for (int c = 0; c < 4; ++c) {
    model.SetValue(item::HighLimit(c), FormatWhole(state.AlarmHigh[static_cast<std::size_t>(c)]));
    model.SetValue(item::LowLimit(c), FormatWhole(state.AlarmLow[static_cast<std::size_t>(c)]));
  }
  const int precision = state.DeviceTypeCode == 54 ? 2 : 1;
  for (int c = 0; c < 8; ++c) {
    model.SetValue(item::Offset(c), FormatFixed(state.ChannelOffsets[static_cast<std::size_t>(c)], 3,
                                                c < 4 ? precision : 1));
  }

  const Family family = state.LoggerFamily;
  model.SetHidden(item::Manual, family == Family::WillowB || family == Family::WillowC || family == Family::WillowD);
  for (int c = 4; c < 8; ++c) model.SetHidden(item::Offset(c), true);
  ApplyOffsetRules(model, state);
  ApplyLimitRules(model, state);
}

void WillowPane::ApplyOffsetRules(PaneModel& model, const LoggerState& state) const {
  const std::uint32_t n = state.ChannelCount;
  const auto show = [&model](int channel, bool shown, bool editable) {
    model.SetHidden(item::Offset(channel), !shown);
    model.SetReadOnly(item::Offset(channel), !editable);
  };
  if (n >= 1 && n <= 4) {
    for (int c = 0; c < 4; ++c) show(c, c < static_cast<int>(n), true);
    return;
  }
  const std::uint16_t type = state.DeviceTypeCode;
  if (type == 1) {
    for (int c = 0; c < 4; ++c) show(c, c == 0, true);
    return;
  }
  const bool editable = type == 4 || type == 6 || PasswordMatches(state);
  for (int c = 0; c < 4; ++c) show(c, true, editable);
}

void WillowPane::ApplyLimitRules(PaneModel& model, const LoggerState& state) {
  const std::uint32_t n = state.ChannelCount;
  const int shownChannels = state.DeviceTypeCode == 54 ? 0 : (n >= 1 && n <= 3 ? static_cast<int>(n) : 4);
  for (int c = 0; c < 4; ++c) {
    model.SetHidden(item::HighLimit(c), c >= shownChannels);
    model.SetHidden(item::LowLimit(c), c >= shownChannels);
  }
}

EditResult WillowPane::Store(int itemId, std::string_view text, LoggerState& state) {
  switch (itemId) {
    case item::Name: StoreLoggerName(state, text); return EditResult::Stored();
    case item::SamplingInterval: return StoreWhole(itemId, text, state.SamplingInterval);
    case item::LogInterval: return StoreWhole(itemId, text, state.LogInterval);
    default: break;
  }
  if (const int c = item::HighLimitChannel(itemId); c >= 0) {
    return StoreWhole(itemId, text, state.AlarmHigh[static_cast<std::size_t>(c)]);
  }
  if (const int c = item::LowLimitChannel(itemId); c >= 0) {
    return StoreWhole(itemId, text, state.AlarmLow[static_cast<std::size_t>(c)]);
  }
  if (const int c = item::OffsetChannel(itemId); c >= 0) {
    return StoreReal(itemId, text, state.ChannelOffsets[static_cast<std::size_t>(c)]);
  }
  return EditResult::Ignored();
}

}  // namespace tarvin
