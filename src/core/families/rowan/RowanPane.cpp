#include "core/families/rowan/RowanPane.h"

#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/families/rowan/RowanConfigBlock.h"
#include "core/state/LoggerState.h"

namespace tarvin {

RowanPane::RowanPane()
    : ConfigPane(PaneInfo{RowanSetupPane, "Setup (Rowan V1.0)", true, tip::ReadConfig, tip::SyncConfig,
                          tip::SyncTime}) {}

WriteOperation RowanPane::ChooseWrite(const LoggerState&) const {
  return WriteOperation{nullptr, SendMode::T3,
                        [](LoggerState& s, const LocalTime&) { return RowanConfigWrite(s); }};
}

void RowanPane::Build(PaneModel& model, const LoggerState&) {
  model.AddCategory("A.System");
  model.AddItem(item::Name, ItemKind::Text);
  model.AddItem(item::Serial, ItemKind::Text);
  model.AddItem(item::Type, ItemKind::Text, true);
  model.AddItem(item::Model, ItemKind::Text, true);
  AddIntervalAndStorageCategories(model, false);
  model.AddCategory("D.Offset");
  model.AddItem(item::Offset(0), ItemKind::Number);
}

void RowanPane::Refresh(PaneModel& model, const LoggerState& state) {
  const bool alderB = state.LoggerFamily == Family::AlderB;
  model.SetValue(item::Name, LoggerNameText(state));
  model.SetValue(item::Serial, SerialText(state));
  model.SetValue(item::Type, "Data Logger");
  // The width follows the block: the Rowan reply holds 6 model characters, while AlderB uses 8.
  model.SetValue(item::Model, ModelTextOf(state, alderB ? 8 : 6));
  // Only the AlderB block carries a sampling interval; elsewhere the item
  // keeps whatever it showed.
  if (alderB) model.SetValue(item::SamplingInterval, FormatWhole(state.SamplingInterval));
  model.SetReadOnly(item::SamplingInterval, !alderB);
  model.SetValue(item::LogInterval, FormatWhole(state.LogInterval));
  RefreshLogCounts(model, state);
  model.SetValue(item::Offset(0), FormatFixed(state.ChannelOffsets[0], 3, 0));
}

EditResult RowanPane::Store(int itemId, std::string_view text, LoggerState& state) {
  if (itemId == item::Serial) return StoreSerialExactTen(state, text);
  if (itemId == item::Offset(0)) {
    // This pane takes the offset as a whole number.
    std::int32_t whole = 0;
    // The edit goes through a local integer, so a refused text leaves the stored offset as it was.
    // An accepted 3 is kept as 3.0f.
    EditResult result = StoreWhole(itemId, text, whole);
    if (result.outcome == EditResult::Outcome::Stored) state.ChannelOffsets[0] = static_cast<float>(whole);
    return result;
  }
  return StoreSharedItem(itemId, text, state).value_or(EditResult::Ignored());
}

}  // namespace tarvin
