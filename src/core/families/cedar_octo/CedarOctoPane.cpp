/*
 * Presents the Cedar-Octo settings and stores edits in LoggerState. Build creates eight offsets
 * and eight names whatever the logger, and Refresh decides from the channel count and device type
 * which of them are visible, so visibility follows the state and is not fixed when the pane is
 * built.
 */
#include "core/families/cedar_octo/CedarOctoPane.h"

#include <algorithm>

#include "core/config/ChannelItems.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/families/cedar_octo/CedarOctoConfigBlock.h"
#include "core/families/cedar_octo/CedarOctoRules.h"
#include "core/state/LoggerState.h"

namespace tarvin {

CedarOctoPane::CedarOctoPane()
    : ConfigPane(PaneInfo{CedarOctoSetupPane, "Setup (Cedar-Octo V1.0)", false, tip::GetSetup,
                          tip::SyncSetupAndTime, {}}) {}

WriteOperation CedarOctoPane::ChooseWrite(const LoggerState& state) const {
  const std::uint16_t type = state.DeviceTypeCode;
  const WriteRules* rules = &CedarOctoRules;
  // The rules have to fit the frame that CedarOctoConfigWrite builds for the same type: 80 and 112
  // send no names, so their rules check none.
  if (type == 80 || type == 112) rules = &CedarOcto80Rules;
  if (type == 81) rules = &CedarOcto81Rules;
  return WriteOperation{rules, SendMode::T1, CedarOctoConfigWrite};
}

void CedarOctoPane::Build(PaneModel& model, const LoggerState& state) {
  model.AddCategory("A.System");
  AddIdentityItems(model);
  // Only a pane first built for a type-81 logger has the unit item.
  if (state.DeviceTypeCode == 81) model.AddItem(item::TemperatureType, ItemKind::Choice, true, {"F", "C"});
  AddIntervalAndStorageCategories(model, false);
  model.AddCategory("D.Offset");
  AddOffsetItems(model, 8);
  model.AddCategory("E.Channel Name");
  for (int c = 0; c < 8; ++c) model.AddItem(item::ChannelName(c), ItemKind::Text);
}

void CedarOctoPane::Refresh(PaneModel& model, const LoggerState& state) {
  RefreshIdentityItems(model, state, "data logger", 8);
  model.SetValue(item::TemperatureType, TemperatureTypeText(state));
  RefreshIntervals(model, state);
  RefreshLogCounts(model, state);
  RefreshOffsets(model, state, 8, 3, 1);
  // A count of 2 shows two offsets; any other count shows all eight.
  ShowOffsetChannels(model, FirstChannels(state.ChannelCount == 2 ? 2 : 8));

  const std::uint16_t type = state.DeviceTypeCode;
  // Names follow the device type and not the channel count: eight for 80 and 81, two for 112 and
  // none for other types. Hidden names still receive their values below.
  const int namesShown = (type == 80 || type == 81) ? 8 : (type == 112 ? 2 : 0);
  const bool offsetsEditable = PasswordMatches(state);
  for (int c = 0; c < 8; ++c) {
    const auto k = static_cast<std::size_t>(c);
    model.SetValue(item::ChannelName(c), state.ChannelNames[k]);
    model.SetHidden(item::ChannelName(c), c >= namesShown);
    // Set again on each refresh, so a password match gained or lost after Build takes effect.
    model.SetReadOnly(item::Offset(c), !offsetsEditable);
  }
}

EditResult CedarOctoPane::Store(int itemId, std::string_view text, LoggerState& state) {
  if (const int c = item::ChannelNameChannel(itemId); c >= 0) {
    std::string name(text);
    // Every space is removed, inner ones included, so Cold Room 1 is stored as ColdRoom1.
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    state.ChannelNames[static_cast<std::size_t>(c)] = std::move(name);
    return EditResult::Stored();
  }
  return StoreSharedItem(itemId, text, state).value_or(EditResult::Ignored());
}

}  // namespace tarvin
