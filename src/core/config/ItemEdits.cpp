/*
 * Turns typed item texts into LoggerState fields and those fields back into the texts the panes
 * show. StoreSharedItem routes an edit by item number to the store functions, which parse numbers
 * completely before they assign, so a rejected number leaves its field alone. The Add functions
 * lay out items in a PaneModel and the Refresh functions later fill in values under the same item
 * numbers, so the two sides have to be changed together.
 */
#include "core/config/ItemEdits.h"

#include <algorithm>
#include <limits>

#include "core/config/ChannelItems.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// Names an item in messages. Trailing blanks are cut, so 109 with the caption "SN " gives "SN" in
// quotes; a number without a caption, say 999, gives item 999.
std::string ItemLabel(int itemId) {
  const std::string_view caption = ItemCaption(itemId);
  if (caption.empty()) return "item " + std::to_string(itemId);
  std::string label(caption);
  while (!label.empty() && label.back() == ' ') label.pop_back();
  return "\"" + label + "\"";
}

// The limits follow from the field's type: for std::uint8_t they are 0 and 255, so "255" is stored
// while "256" and "-1" are rejected with both limits in the message. The comparison is made in
// long long, before narrowing, because a cast first would turn 256 into 0 and let it pass.
template <typename Field>
EditResult StoreWholeInto(int itemId, std::string_view text, Field& field) {
  constexpr long long lowest = std::numeric_limits<Field>::min();
  constexpr long long highest = std::numeric_limits<Field>::max();
  const std::optional<long long> value = ParseWholeNumber(text);
  if (!value || *value < lowest || *value > highest) {
    return EditResult::Rejected(ItemLabel(itemId) + " takes a whole number from " + std::to_string(lowest) +
                                " to " + std::to_string(highest) + ".");
  }
  field = static_cast<Field>(*value);
  return EditResult::Stored();
}

void CopySerial(LoggerState& state, std::string_view text) {
  // Clearing first keeps the tail of a longer old serial from showing behind a shorter new one. An
  // empty text therefore just clears the field.
  std::fill(state.SerialNumber.begin(), state.SerialNumber.end(), '\0');
  // Ten characters fill the field with no terminating zero, so readers must go by its size, as
  // SerialText does.
  std::copy_n(text.begin(), std::min(text.size(), state.SerialNumber.size()), state.SerialNumber.begin());
}

}  // namespace

void StoreLoggerName(LoggerState& state, std::string_view text) {
  std::fill(state.LoggerName.begin(), state.LoggerName.end(), '\0');
  // Stopping one byte short keeps the last byte zero, so the name stays terminated: a text of 30
  // characters is cut to 24.
  std::copy_n(text.begin(), std::min<std::size_t>(text.size(), state.LoggerName.size() - 1), state.LoggerName.begin());
}

EditResult StoreWhole(int itemId, std::string_view text, std::uint8_t& field) {
  return StoreWholeInto(itemId, text, field);
}
EditResult StoreWhole(int itemId, std::string_view text, std::uint32_t& field) {
  return StoreWholeInto(itemId, text, field);
}
EditResult StoreWhole(int itemId, std::string_view text, std::int32_t& field) {
  return StoreWholeInto(itemId, text, field);
}
EditResult StoreWhole(int itemId, std::string_view text, std::int16_t& field) {
  return StoreWholeInto(itemId, text, field);
}

EditResult StoreReal(int itemId, std::string_view text, float& field) {
  const std::optional<double> value = ParseRealNumber(text);
  // A finite double can still be too large for a float, and converting it would be undefined, so
  // the range is checked before the cast.
  constexpr double largest = std::numeric_limits<float>::max();
  if (!value || *value > largest || *value < -largest) {
    return EditResult::Rejected(ItemLabel(itemId) + " takes a number such as 1.5 or -0.3.");
  }
  field = static_cast<float>(*value);
  return EditResult::Stored();
}

EditResult StoreSerialExactTen(LoggerState& state, std::string_view text) {
  // A wrong length is ignored without a message, unlike the rejections of the number fields.
  if (text.size() != state.SerialNumber.size()) return EditResult::Ignored();
  CopySerial(state, text);
  return EditResult::Stored();
}

EditResult StoreSerialAtLeastTen(LoggerState& state, std::string_view text) {
  // The clearing comes before the length check, so a short text does erase the old serial.
  CopySerial(state, {});
  if (text.size() < state.SerialNumber.size()) {
    // Reported as stored, although with a message, because the field has changed.
    return EditResult{EditResult::Outcome::Stored, std::string(kSerialTooShort)};
  }
  CopySerial(state, text);
  return EditResult::Stored();
}

EditResult StoreTemperatureType(LoggerState& state, std::string_view text) {
  // The match is exact: "f" or "F " stores 1, just as "C" does.
  state.TemperatureUnit = text == "F" ? 0 : 1;
  return EditResult::Stored();
}

std::optional<EditResult> StoreSharedItem(int itemId, std::string_view text, LoggerState& state) {
  switch (itemId) {
    case item::Name: StoreLoggerName(state, text); return EditResult::Stored();
    case item::SamplingInterval: return StoreWhole(itemId, text, state.SamplingInterval);
    case item::LogInterval: return StoreWhole(itemId, text, state.LogInterval);
    case item::TemperatureType: return StoreTemperatureType(state, text);
    default: break;
  }
  // Limits and offsets are tried in turn, and each gives nullopt for an item that is not its own.
  // A nullopt from both reaches the caller, which can then treat the item as one of its pane's
  // own.
  if (std::optional<EditResult> limit = StoreWholeLimit(itemId, text, state)) return limit;
  return StoreOffset(itemId, text, state);
}

void AddIdentityItems(PaneModel& model) {
  model.AddItem(item::Name, ItemKind::Text);
  model.AddItem(item::Serial, ItemKind::Text, true);
  model.AddItem(item::Type, ItemKind::Text, true);
  model.AddItem(item::Model, ItemKind::Text, true);
  model.AddItem(item::Firmware, ItemKind::Text, true);
}

void RefreshIdentityItems(PaneModel& model, const LoggerState& state, std::string_view typeText,
                          std::size_t modelCharacters) {
  // Fills exactly the five items that AddIdentityItems creates.
  model.SetValue(item::Name, LoggerNameText(state));
  model.SetValue(item::Serial, SerialText(state));
  model.SetValue(item::Type, std::string(typeText));
  model.SetValue(item::Model, ModelTextOf(state, modelCharacters));
  model.SetValue(item::Firmware, FirmwareTextOf(state));
}

void AddIntervalAndStorageCategories(PaneModel& model, bool manualLogs) {
  model.AddCategory("B.Sampling");
  model.AddItem(item::SamplingInterval, ItemKind::Number);
  model.AddItem(item::LogInterval, ItemKind::Number);
  model.AddCategory("C.Storage");
  model.AddItem(item::Logs, ItemKind::Text, true);
  // Only some panes list the manual count, so the item is optional here.
  if (manualLogs) model.AddItem(item::Manual, ItemKind::Text, true);
  model.AddItem(item::Total, ItemKind::Text, true);
}

void RefreshIntervals(PaneModel& model, const LoggerState& state) {
  model.SetValue(item::SamplingInterval, FormatWhole(state.SamplingInterval));
  model.SetValue(item::LogInterval, FormatWhole(state.LogInterval));
}

void RefreshLogCounts(PaneModel& model, const LoggerState& state) {
  model.SetValue(item::Logs, FormatWhole(state.LogCount));
  // Set whether or not the pane was laid out with the manual item.
  model.SetValue(item::Manual, FormatWhole(state.ManualLogCount));
  model.SetValue(item::Total, FormatWhole(state.LogCapacity));
}

std::string LoggerNameText(const LoggerState& state) {
  return TextUpToZero(state.LoggerName.data(), state.LoggerName.size());
}

std::string ModelTextOf(const LoggerState& state, std::size_t characters) {
  // The count is capped at the field's size, so a larger request cannot read past it.
  return TextByBytes(state.ModelText.data(), std::min(characters, state.ModelText.size()));
}

std::string SerialText(const LoggerState& state) {
  // Zero bytes are skipped rather than ending the text, so a cleared serial shows as an empty
  // string.
  return TextByBytes(state.SerialNumber.data(), state.SerialNumber.size());
}

std::string FirmwareTextOf(const LoggerState& state) {
  return TextByBytes(state.FirmwareText.data(), state.FirmwareText.size());
}

// Reads back what StoreTemperatureType stores; any value other than 0 shows as "C".
std::string TemperatureTypeText(const LoggerState& state) { return state.TemperatureUnit == 0 ? "F" : "C"; }

}  // namespace tarvin
