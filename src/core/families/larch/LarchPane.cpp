/*
 * Describes the setup grid of the Larch loggers and ties it to the logger state. Build lays out
 * the items once with room for the largest channel set, Refresh fills in the values and hides what
 * the logger in view lacks, and Store takes an edited text back into the state. ChooseWrite names
 * the encoder that later turns that state into the configuration write.
 */
#include "core/families/larch/LarchPane.h"

#include "core/config/BasicItems.h"
#include "core/config/ChannelItems.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/config/RunOptionItems.h"
#include "core/families/StartDelayRules.h"
#include "core/families/larch/LarchConfigBlock.h"
#include "core/families/larch/LarchSettings.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr int kLimitChannels = 4;
constexpr int kOffsetChannels = 8;
// CH1, CH2 and CH5-CH8: the offsets three- and four-channel loggers show.
constexpr unsigned kOuterOffsets = 0xF3;

// The limit channels are a count from the first one up, while the offsets are a bit mask, since
// the shown offsets can have a gap.
struct Visible {
  int limits;
  unsigned offsets;
};

// The channel count decides first, and the type code only separates loggers with three or four
// channels. For example, three channels on type 66 show three limits and three offsets, but on a
// type not named here two limits and the mask 0xF3, whose clear bits 2 and 3 leave out CH3 and
// CH4. A count of 0 or above 4 gets two limits and all eight offsets.
Visible VisibleChannels(std::uint32_t n, unsigned type) {
  switch (n) {
    case 1: return {1, FirstChannels(1)};
    case 2: return {2, FirstChannels(2)};
    case 3:
      if (type == 8) return {3, 0};
      if (type == 66) return {3, FirstChannels(3)};
      return {2, kOuterOffsets};
    case 4:
      if (type == 69) return {4, FirstChannels(4)};
      return {2, kOuterOffsets};
    default: return {2, FirstChannels(8)};
  }
}

}  // namespace

LarchPane::LarchPane()
    : ConfigPane(PaneInfo{LarchSetupPane, "Data Logger Setup", false, tip::GetSetup, tip::SyncSetupAndTime, {}}) {}

WriteOperation LarchPane::ChooseWrite(const LoggerState&) const {
  // One encoder serves both rows: types 97 and 69 get the eight-offset block.
  return WriteOperation{&StartDelayRules, SendMode::T3, LarchConfigWrite};
}

void LarchPane::Build(PaneModel& model, const LoggerState& state) {
  model.AddCategory("A.System");
  AddSystemItems(model, true);
  model.AddCategory("B.Sampling");
  AddSamplingOptionItems(model);
  // Only loggers with a unit setting of their own get the unit item, and only
  // if one of them is in view when the pane is built.
  if (IsTypeOf(state.DeviceTypeCode, {107, 144, 145, 146, 147})) {
    model.AddItem(item::TemperatureType, ItemKind::Choice, false, {"F", "C"});
  }
  model.AddCategory("C.Storage");
  AddStartStopItems(model);
  // Added for every type, because the type in view can change after the pane is built; Refresh
  // hides it unless the type is 76.
  model.AddItem(item::Larch76Setting, ItemKind::Number);
  model.AddItem(item::Logs, ItemKind::Text, true);
  model.AddItem(item::Total, ItemKind::Text, true);
  model.AddCategory("D.Alarm");
  AddSwitchItems(model);
  AddLimitItems(model, kLimitChannels, ItemKind::Number);
  model.AddCategory("E.Offset");
  AddOffsetItems(model, kOffsetChannels);
}

void LarchPane::Refresh(PaneModel& model, const LoggerState& state) {
  RefreshSystemItems(model, state);
  model.SetValue(item::Battery, state.BatteryLow == 1 ? "Low" : "Normal");
  model.SetValue(item::TemperatureType, TemperatureTypeText(state));
  model.SetValue(item::Larch76Setting, FormatWhole(LarchSettings::Of(state).Type76Setting));
  RefreshRunOptions(model, state);
  RefreshWholeLimits(model, state, kLimitChannels);
  RefreshTenthsOffsets(model, state, kOffsetChannels);
  // Values are set for all four limits and eight offsets before this, so visibility depends on the
  // channel count and type alone.
  const Visible visible = VisibleChannels(state.ChannelCount, state.DeviceTypeCode);
  ShowLimitChannels(model, visible.limits);
  ShowOffsetChannels(model, visible.offsets);
  model.SetHidden(item::Larch76Setting, state.DeviceTypeCode != 76);
}

EditResult LarchPane::Store(int itemId, std::string_view text, LoggerState& state) {
  switch (itemId) {
    case item::Name: StoreLoggerName(state, text); return EditResult::Stored();
    case item::TemperatureType: return StoreTemperatureType(state, text);
    case item::Larch76Setting: return StoreWhole(itemId, text, LarchSettings::Of(state).Type76Setting);
    default: break;
  }
  // Each helper returns an empty result for an item that is not its own, so the first one that
  // knows the item settles the edit.
  if (auto result = StoreRunOption(itemId, text, state)) return *result;
  if (auto result = StoreWholeLimit(itemId, text, state)) return *result;
  if (auto result = StoreTenthsOffset(itemId, text, state)) return *result;
  // The serial number shown here is not taken from the grid.
  return EditResult::Ignored();
}

}  // namespace tarvin
