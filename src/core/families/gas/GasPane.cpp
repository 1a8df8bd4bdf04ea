#include "core/families/gas/GasPane.h"

#include <algorithm>
#include <cmath>

#include "core/config/BasicItems.h"
#include "core/config/ChannelItems.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/config/RunOptionItems.h"
#include "core/families/StartDelayRules.h"
#include "core/families/gas/GasConfigBlock.h"
#include "core/families/gas/GasSettings.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr int kChannels = 4;

// These types hold their limits as real numbers in AlarmHighValue and AlarmLowValue; the other
// types use the whole-number AlarmHigh and AlarmLow.
bool RealLimits(unsigned type) { return IsTypeOf(type, {133, 134}); }
bool HasUnit(unsigned type) { return IsTypeOf(type, {114, 115, 116, 133, 134}); }
bool HasStopMode(unsigned type) { return IsTypeOf(type, {102, 103, 133, 134}); }
// A type missing here may still have limits in its frame. Type 57, for instance, gets no limit
// items, yet GasConfigWrite sends the limits held in the state.
bool HasLimits(unsigned type) { return IsTypeOf(type, {102, 103, 114, 115, 116, 129, 133, 134}); }

// The printf width and precision of an offset item, or none when the type
// does not show that offset.
struct OffsetFormat {
  // False makes Refresh skip setting the value. It does not hide the item, which is decided by
  // VisibleChannels.
  bool shown = false;
  int width = 3;
  int precision = 1;
};

OffsetFormat OffsetFormatOf(unsigned type, int channel) {
  if (IsTypeOf(type, {101, 128})) return {true, 3, 2};
  if (type == 104) return {channel < 3, 3, 3};
  if (IsTypeOf(type, {64, 65, 66})) {
    if (channel > 0) return {true, 3, 1};
    // Channel 1 is shown with no, two or three decimals for types 64, 65 and 66, while their other
    // channels have one.
    return {true, 3, type == 64 ? 0 : type == 65 ? 2 : 3};
  }
  if (IsTypeOf(type, {57, 98, 102, 103, 114, 115, 116, 129, 133, 134})) return {true, 3, 1};
  return {};
}

// Counts of leading channels to show, not channel indexes; zero hides the whole group.
struct Visible {
  int limits;
  int offsets;
};

Visible VisibleChannels(unsigned type, std::uint32_t count) {
  // Capped while still unsigned, so a huge count cannot turn negative in the conversion.
  const int n = static_cast<int>(std::min<std::uint32_t>(count, 8));
  if (IsTypeOf(type, {102, 103, 129})) {
    const int shown = n >= 2 ? 2 : 1;
    return {shown, shown};
  }
  if (IsTypeOf(type, {114, 115, 116})) {
    // One channel fewer than reported is shown, but at least one: a count of 3 shows two, and a
    // count of 0 or 1 shows one.
    const int shown = std::max(n - 1, 1);
    return {shown, shown};
  }
  if (RealLimits(type)) {
    const int shown = std::min(n, 3);
    return {shown, shown};
  }
  // Four channels show four offsets, whereas five or more show just two. Limits stay hidden for
  // these types.
  return {0, n >= 5 ? 2 : n};
}

void RefreshLimits(PaneModel& model, const LoggerState& state) {
  if (!RealLimits(state.DeviceTypeCode)) {
    RefreshWholeLimits(model, state, kChannels);
    return;
  }
  for (int c = 0; c < kChannels; ++c) {
    const std::size_t slot = static_cast<std::size_t>(c);
    model.SetValue(item::HighLimit(c), FormatFixed(GasSettings::Of(state).AlarmHighValue[slot], 3, 1));
    model.SetValue(item::LowLimit(c), FormatFixed(GasSettings::Of(state).AlarmLowValue[slot], 3, 1));
  }
}

// Channels 1-3 keep the typed limit both as a whole number and as a real
// number (typing 12.5 stores 12 and 12.5); channel 4 keeps the whole number.
std::optional<EditResult> StoreLimit(int itemId, std::string_view text, LoggerState& state) {
  int channel = item::HighLimitChannel(itemId);
  const bool high = channel >= 0;
  if (!high) channel = item::LowLimitChannel(itemId);
  if (channel < 0) return std::nullopt;
  float typed = 0;
  EditResult result = StoreReal(itemId, text, typed);
  if (result.outcome != EditResult::Outcome::Stored) return result;
  const std::size_t slot = static_cast<std::size_t>(channel);
  (high ? state.AlarmHigh : state.AlarmLow)[slot] = TruncatedWhole(typed);
  if (channel < 3) (high ? GasSettings::Of(state).AlarmHighValue : GasSettings::Of(state).AlarmLowValue)[slot] = typed;
  return result;
}

}  // namespace

GasPane::GasPane()
    : ConfigPane(PaneInfo{GasSetupPane, "Setup (USB Normal)", false, tip::GetSetup, tip::SyncSetupAndTime, {}}) {}

WriteOperation GasPane::ChooseWrite(const LoggerState&) const {
  return WriteOperation{&StartDelayRules, SendMode::T3, GasConfigWrite};
}

void GasPane::Build(PaneModel& model, const LoggerState& state) {
  const unsigned type = state.DeviceTypeCode;
  const std::vector<std::string> onOff = {"On", "Off"};
  model.AddCategory("A.System");
  AddSystemItems(model, false);
  if (HasUnit(type)) model.AddItem(item::TemperatureType, ItemKind::Choice, false, {"F", "C"});
  model.AddCategory("B.Sampling");
  model.AddItem(item::SamplingInterval, ItemKind::Number);
  model.AddItem(item::LogInterval, ItemKind::Number);
  if (RealLimits(type)) model.AddItem(item::AuxInterval, ItemKind::Number);
  model.AddCategory("C.Storage");
  model.AddItem(item::Logs, ItemKind::Text, true);
  model.AddItem(item::Total, ItemKind::Text, true);
  if (HasStopMode(type)) model.AddItem(item::StopMode, ItemKind::Choice, false, {"FIFO", "Stop when full"});
  if (RealLimits(type)) {
    model.AddCategory("D.Startup");
    model.AddItem(item::Alarm, ItemKind::Choice, false, onOff);
    model.AddItem(item::GasSwitchA, ItemKind::Choice, false, onOff);
    model.AddItem(item::GasStartupValue, ItemKind::Number);
  }
  // None of these types is 133 or 134, so the Alarm item is added at most once and the two D
  // categories do not appear together.
  if (IsTypeOf(type, {102, 103, 114, 115, 116})) {
    model.AddCategory("D.Alarm");
    model.AddItem(item::Alarm, ItemKind::Choice, false, onOff);
  }
  if (IsTypeOf(type, {102, 103})) {
    model.AddCategory("E.Startup");
    model.AddItem(item::GasSwitchB, ItemKind::Choice, false, onOff);
    model.AddItem(item::GasSwitchA, ItemKind::Choice, false, onOff);
  }
  if (HasLimits(type)) {
    model.AddCategory("F.Alarm Threashold");
    AddLimitItems(model, kChannels, ItemKind::Text);
  }
  model.AddCategory("G.Offset");
  // All four channels are added whatever the logger reports, since Refresh can then show or hide
  // them as the channel count changes.
  AddOffsetItems(model, kChannels);
}

void GasPane::Refresh(PaneModel& model, const LoggerState& state) {
  const unsigned type = state.DeviceTypeCode;
  RefreshSystemItems(model, state);
  model.SetValue(item::TemperatureType, TemperatureTypeText(state));
  model.SetValue(item::SamplingInterval, FormatWhole(state.SamplingInterval));
  model.SetValue(item::LogInterval, FormatWhole(state.LogInterval));
  model.SetValue(item::AuxInterval, FormatWhole(GasSettings::Of(state).AuxInterval));
  model.SetValue(item::Logs, FormatWhole(state.LogCount));
  model.SetValue(item::Total, FormatWhole(state.LogCapacity));
  // Types 114-116 have no stop mode of their own.
  if (!IsTypeOf(type, {114, 115, 116})) {
    model.SetValue(item::StopMode, state.StopWhenFull != 0 ? "Stop when full" : "FIFO");
  }
  model.SetValue(item::Alarm, std::string(state.AlarmEnabled != 0 ? kOn : kOff));
  model.SetValue(item::GasSwitchB, std::string(GasSettings::Of(state).SwitchB != 0 ? kOff : kOn));
  model.SetValue(item::GasSwitchA, std::string(GasSettings::Of(state).SwitchA != 0 ? kOn : kOff));
  model.SetValue(item::GasStartupValue, FormatWhole(GasSettings::Of(state).StartupValue));
  RefreshLimits(model, state);
  for (int c = 0; c < kChannels; ++c) {
    const OffsetFormat format = OffsetFormatOf(type, c);
    if (!format.shown) continue;
    model.SetValue(item::Offset(c),
                   FormatFixed(state.ChannelOffsets[static_cast<std::size_t>(c)], format.width, format.precision));
  }
  const Visible visible = VisibleChannels(type, state.ChannelCount);
  ShowLimitChannels(model, visible.limits);
  ShowOffsetChannels(model, FirstChannels(visible.offsets));
}

EditResult GasPane::Store(int itemId, std::string_view text, LoggerState& state) {
  switch (itemId) {
    case item::Name: StoreLoggerName(state, text); return EditResult::Stored();
    case item::TemperatureType: return StoreTemperatureType(state, text);
    case item::SamplingInterval: return StoreWhole(itemId, text, state.SamplingInterval);
    case item::LogInterval: return StoreWhole(itemId, text, state.LogInterval);
    case item::AuxInterval: return StoreWhole(itemId, text, GasSettings::Of(state).AuxInterval);
    case item::GasStartupValue: return StoreWhole(itemId, text, GasSettings::Of(state).StartupValue);
    case item::StopMode:
    case item::Alarm: return *StoreRunOption(itemId, text, state);
    case item::GasSwitchB: GasSettings::Of(state).SwitchB = text == kOff ? 1 : 0; return EditResult::Stored();
    case item::GasSwitchA: GasSettings::Of(state).SwitchA = text == kOff ? 0 : 1; return EditResult::Stored();
    default: break;
  }
  if (auto result = StoreLimit(itemId, text, state)) return *result;
  const int channel = item::OffsetChannel(itemId);
  if (channel < 0) return EditResult::Ignored();
  EditResult result = *StoreOffset(itemId, text, state);
  // Type 71 keeps its third offset twice.
  if (channel == 2 && state.DeviceTypeCode == 71) state.ChannelOffsets[3] = state.ChannelOffsets[2];
  return result;
}

}  // namespace tarvin
