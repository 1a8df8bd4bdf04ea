/*
 * Lays out the Birch setup pane, fills it from the logger state and stores edits back into that
 * state. Build creates limit and offset items for four channels, Refresh fills all four and then
 * narrows the display to the first one or two, so Build does not depend on the channel count.
 * ChooseWrite pairs the checks with BirchConfigWrite, which makes the frame from the edited state.
 */
#include "core/families/birch/BirchPane.h"

#include "core/config/BasicItems.h"
#include "core/config/ChannelItems.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/RunOptionItems.h"
#include "core/families/StartDelayRules.h"
#include "core/families/birch/BirchConfigBlock.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr int kChannels = 4;

}  // namespace

BirchPane::BirchPane()
    : ConfigPane(PaneInfo{BirchSetupPane, "Setup (USB Normal)", false, tip::ReadConfig, tip::SyncConfig, {}}) {}

WriteOperation BirchPane::ChooseWrite(const LoggerState&) const {
  return WriteOperation{&StartDelayRules, SendMode::T3, BirchConfigWrite};
}

void BirchPane::Build(PaneModel& model, const LoggerState&) {
  model.AddCategory("A.System");
  AddSystemItems(model, false);
  model.AddCategory("B.Sampling");
  AddSamplingOptionItems(model);
  model.AddCategory("C.Storage");
  AddStartStopItems(model);
  model.AddItem(item::Logs, ItemKind::Text, true);
  model.AddItem(item::Total, ItemKind::Text, true);
  model.AddCategory("D.Alarm");
  AddSwitchItems(model);
  AddLimitItems(model, kChannels, ItemKind::Number);
  model.AddCategory("E.Offset");
  AddOffsetItems(model, kChannels);
}

void BirchPane::Refresh(PaneModel& model, const LoggerState& state) {
  RefreshSystemItems(model, state);
  model.SetValue(item::Battery, state.BatteryLow != 0 ? "Low" : "Normal");
  RefreshRunOptions(model, state);
  RefreshWholeLimits(model, state, kChannels);
  RefreshTenthsOffsets(model, state, kChannels);
  // A count of 1 shows one channel; any other count, 0 or 4 included, shows two.
  const int shown = state.ChannelCount == 1 ? 1 : 2;
  ShowLimitChannels(model, shown);
  ShowOffsetChannels(model, FirstChannels(shown));
}

EditResult BirchPane::Store(int itemId, std::string_view text, LoggerState& state) {
  if (itemId == item::Name) {
    StoreLoggerName(state, text);
    return EditResult::Stored();
  }
  // An empty result passes the edit on to the next helper, and an item that none of them claims is
  // reported as ignored.
  if (auto result = StoreRunOption(itemId, text, state)) return *result;
  if (auto result = StoreWholeLimit(itemId, text, state)) return *result;
  if (auto result = StoreTenthsOffset(itemId, text, state)) return *result;
  return EditResult::Ignored();
}

}  // namespace tarvin
