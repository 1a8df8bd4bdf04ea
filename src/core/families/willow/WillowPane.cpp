/*
 * Lays out the Willow group's setup pane and keeps it in step with the logger. Build creates a
 * fixed set of items, and Refresh fills them from LoggerState and then decides which channels are
 * visible and editable. Edits go through Store into the state, which WillowConfigWrite turns into
 * a request after WillowRules has checked it.
 */
#include "core/families/willow/WillowPane.h"

#include "core/config/ChannelItems.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/families/willow/WillowConfigBlock.h"
#include "core/families/willow/WillowRules.h"
#include "core/state/LoggerState.h"

namespace tarvin {
WillowPane::WillowPane()
    : ConfigPane(PaneInfo{WillowSetupPane, "Setup", false, tip::GetSetup, tip::SyncSetupAndTime, {}}) {}

WriteOperation WillowPane::ChooseWrite(const LoggerState&) const {
  return WriteOperation{&WillowRules, SendMode::T1, WillowConfigWrite};
}

void WillowPane::Build(PaneModel& model, const LoggerState&) {
  model.AddCategory("A.System");
  AddIdentityItems(model);
  AddIntervalAndStorageCategories(model, true);
  model.AddCategory("Alarm Threashold");
  AddLimitItems(model, 4, ItemKind::Number);
  model.AddCategory("D.Offset");
  AddOffsetItems(model, 8);
}

void WillowPane::Refresh(PaneModel& model, const LoggerState& state) {
  RefreshIdentityItems(model, state, "data logger", 6);
  RefreshIntervals(model, state);
  RefreshLogCounts(model, state);
  RefreshWholeLimits(model, state, 4);
  // Type 54 keeps hundredths in its first four offsets.
  RefreshOffsets(model, state, 8, 3, 1);
  // This pass has to follow the eight-channel one, which would otherwise put the first four
  // offsets back to one decimal.
  if (state.DeviceTypeCode == 54) RefreshOffsets(model, state, 4, 3, 2);

  const Family family = state.LoggerFamily;
  // Set on each refresh in both directions, so the item returns when a logger of another family is
  // shown.
  model.SetHidden(item::Manual, family == Family::WillowB || family == Family::WillowC || family == Family::WillowD);
  ApplyOffsetRules(model, state);
  ApplyLimitRules(model, state);
}

void WillowPane::ApplyOffsetRules(PaneModel& model, const LoggerState& state) const {
  const std::uint32_t n = state.ChannelCount;
  const std::uint16_t type = state.DeviceTypeCode;
  // CH5-CH8 are never shown.
  bool editable = true;
  // A known channel count of 1 to 4 shows just those channels, editable. Otherwise the type
  // decides: type 1 shows one channel, the rest four, locked unless the type is 4 or 6 or the
  // password matches.
  if (n >= 1 && n <= 4) {
    ShowOffsetChannels(model, FirstChannels(static_cast<int>(n)));
  } else if (type == 1) {
    ShowOffsetChannels(model, FirstChannels(1));
  } else {
    ShowOffsetChannels(model, FirstChannels(4));
    editable = type == 4 || type == 6 || PasswordMatches(state);
  }
  for (int c = 0; c < 4; ++c) model.SetReadOnly(item::Offset(c), !editable);
}

void WillowPane::ApplyLimitRules(PaneModel& model, const LoggerState& state) {
  const std::uint32_t n = state.ChannelCount;
  // Type 54 shows no limits. Counts 1 to 3 show that many channels; any other count, including 0,
  // shows four.
  ShowLimitChannels(model, state.DeviceTypeCode == 54 ? 0 : (n >= 1 && n <= 3 ? static_cast<int>(n) : 4));
}

EditResult WillowPane::Store(int itemId, std::string_view text, LoggerState& state) {
  // An item the shared store does not handle leaves its edit ignored.
  return StoreSharedItem(itemId, text, state).value_or(EditResult::Ignored());
}

}  // namespace tarvin
