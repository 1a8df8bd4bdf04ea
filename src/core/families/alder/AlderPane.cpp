/*
 * Shows an Alder or AlderB logger's settings as an editable pane and picks the checks and frame
 * builder for writing them back. Build lays out the items, Refresh fills them from LoggerState and
 * hides those that don't apply, and Store puts an edited text back into the state. ChooseWrite
 * depends on the model noted by the last decoded model block.
 */
#include "core/families/alder/AlderPane.h"

#include "core/config/ChannelItems.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/families/alder/AlderConfigBlock.h"
#include "core/families/alder/AlderRules.h"
#include "core/families/alder/AlderSettings.h"
#include "core/state/LoggerState.h"

namespace tarvin {

AlderPane::AlderPane()
    : ConfigPane(PaneInfo{AlderSetupPane, "Alder Data Logger Setup", true, tip::ReadConfig, tip::SyncConfig,
                          tip::SyncTime}) {}

WriteOperation AlderPane::ChooseWrite(const LoggerState& state) const {
  const WriteRules* rules = &AlderRules;
  switch (AlderSettings::Of(state).Model) {
    case 10: rules = &AlderModel10Rules; break;
    case 40: rules = &AlderModel40Rules; break;
    // Model 50 passes no rules; AlderConfigWrite still recognises the model and builds its short
    // frame.
    case 50: rules = nullptr; break;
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
  AddIntervalAndStorageCategories(model, false);
  model.AddCategory("D.Offset");
  AddOffsetItems(model, 2);
}

void AlderPane::Refresh(PaneModel& model, const LoggerState& state) {
  model.SetValue(item::Name, LoggerNameText(state));
  model.SetValue(item::Serial, SerialText(state));
  model.SetValue(item::Type, "Data Logger");
  // Eight characters cover the longest model text decoded, AlderB's; the other blocks carry six.
  model.SetValue(item::Model, ModelTextOf(state, 8));
  model.SetValue(item::TemperatureType, TemperatureTypeText(state));
  RefreshIntervals(model, state);
  RefreshLogCounts(model, state);
  RefreshOffsets(model, state, 2, 2, 1);
  const std::int32_t alderModel = AlderSettings::Of(state).Model;
  // Models 10 and 40 are the model blocks decoded with a sampling interval.
  model.SetHidden(item::SamplingInterval, alderModel != 10 && alderModel != 40);
  model.SetHidden(item::Offset(1), state.ChannelCount == 1);
}

EditResult AlderPane::Store(int itemId, std::string_view text, LoggerState& state) {
  // The serial number is caught ahead of the shared items so that its own storing rule applies; an
  // item the shared code doesn't handle is ignored.
  if (itemId == item::Serial) return StoreSerialExactTen(state, text);
  return StoreSharedItem(itemId, text, state).value_or(EditResult::Ignored());
}

}  // namespace tarvin
