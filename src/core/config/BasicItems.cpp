/*
 * Builds, fills and stores the item groups that several configuration panes share. The Add
 * functions create a group's items in a PaneModel and the Refresh functions write their values
 * from a LoggerState. StoreBasicItem goes the other way for one edited item of the basic group,
 * changing the state but not the model.
 */
#include "core/config/BasicItems.h"

#include <algorithm>

#include "core/config/ChannelItems.h"
#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// Clears the model field, then copies at most its width of the typed text.
void StoreModelText(LoggerState& state, std::string_view text) {
  // Without the clearing, a shorter text would leave the tail of a longer old one behind it. A
  // text that fills the field leaves no zero byte at its end, so readers have to stop at the
  // field's width.
  state.ModelText.fill('\0');
  std::copy_n(text.begin(), std::min(text.size(), state.ModelText.size()), state.ModelText.begin());
}

}  // namespace

void AddBasicItems(PaneModel& model, const BasicItems& basic, bool serialEditable) {
  model.AddItem(item::Name, ItemKind::Text);
  model.AddItem(item::Type, ItemKind::Text, true);
  // The third argument makes an item read-only, hence the negated editable flags here and for the
  // serial number.
  model.AddItem(item::Model, ItemKind::Text, !basic.modelEditable);
  model.AddItem(item::Serial, ItemKind::Text, !serialEditable);
  model.AddItem(item::SamplingInterval, ItemKind::Number);
  model.AddItem(basic.logIntervalItem, ItemKind::Number);
  model.AddItem(item::Logs, ItemKind::Text, true);
  model.AddItem(item::Total, ItemKind::Text, true);
  model.AddItem(item::TemperatureType, ItemKind::Choice, false, {"F", "C"});
}

void RefreshBasicItems(PaneModel& model, const BasicItems& basic, const LoggerState& state) {
  model.SetValue(item::Name, LoggerNameText(state));
  model.SetValue(item::Type, std::string(basic.typeText));
  model.SetValue(item::Model, ModelTextOf(state, basic.modelCharacters));
  model.SetValue(item::Serial, SerialText(state));
  model.SetValue(item::SamplingInterval, FormatWhole(state.SamplingInterval));
  model.SetValue(basic.logIntervalItem, FormatWhole(state.LogInterval));
  model.SetValue(item::Logs, FormatWhole(state.LogCount));
  model.SetValue(item::Total, FormatWhole(state.LogCapacity));
  model.SetValue(item::TemperatureType, TemperatureTypeText(state));
}

std::optional<EditResult> StoreBasicItem(const BasicItems& basic, int itemId, std::string_view text,
                                         LoggerState& state) {
  // This id is set per pane at run time, so it cannot be a case label below.
  if (itemId == basic.logIntervalItem) return StoreWhole(itemId, text, state.LogInterval);
  switch (itemId) {
    case item::Name: StoreLoggerName(state, text); return EditResult::Stored();
    case item::Model:
      // Ignored rather than nullopt: the item does belong to this group, and only the edit is
      // dropped.
      if (!basic.modelEditable) return EditResult::Ignored();
      StoreModelText(state, text);
      return EditResult::Stored();
    case item::Serial: return StoreSerialAtLeastTen(state, text);
    case item::SamplingInterval: return StoreWhole(itemId, text, state.SamplingInterval);
    case item::TemperatureType: return StoreTemperatureType(state, text);
    // The read-only type, log count and total items also end here, so nullopt does not prove that
    // an id lies outside the group.
    default: return std::nullopt;
  }
}

void AddSystemItems(PaneModel& model, bool serialEditable) {
  model.AddItem(item::Name, ItemKind::Text);
  model.AddItem(item::Type, ItemKind::Text, true);
  model.AddItem(item::Model, ItemKind::Text, true);
  model.AddItem(item::Serial, ItemKind::Text, !serialEditable);
  model.AddItem(item::Firmware, ItemKind::Text, true);
}

void RefreshSystemItems(PaneModel& model, const LoggerState& state) {
  model.SetValue(item::Name, LoggerNameText(state));
  model.SetValue(item::Type, "Data Logger");
  model.SetValue(item::Model, ModelTextOf(state, 6));
  model.SetValue(item::Serial, SerialText(state));
  model.SetValue(item::Firmware, FirmwareTextOf(state));
}

void RefreshTwoChannelItems(PaneModel& model, const LoggerState& state) {
  RefreshWholeLimits(model, state, 2);
  RefreshOffsets(model, state, 2, 3, 1);
  // Only a count of exactly 1 hides the second channel; 0 or 3 shows two. The values of both
  // channels are refreshed above in either case.
  const int shown = state.ChannelCount == 1 ? 1 : 2;
  ShowLimitChannels(model, shown);
  ShowOffsetChannels(model, FirstChannels(shown));
}

}  // namespace tarvin
