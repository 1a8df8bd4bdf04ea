/*
 * Builds, hides, refills and stores the per-channel limit and offset items that several panes have
 * in common. The Add functions create the items in grid order, the Show functions set which stay
 * visible, and the Refresh functions turn LoggerState numbers into text. The Store functions go
 * the other way: they work the channel out from the item id and return nullopt for an id that
 * isn't theirs, so a pane can try one after another.
 */
#include "core/config/ChannelItems.h"

#include "core/config/ItemEdits.h"
#include "core/config/ItemStrings.h"
#include "core/config/ItemText.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr int kLimitChannels = 4;
constexpr int kOffsetChannels = 8;

std::size_t Slot(int channel) { return static_cast<std::size_t>(channel); }

}  // namespace

void AddLimitItems(PaneModel& model, int channels, ItemKind kind) {
  for (int c = 0; c < channels && c < kLimitChannels; ++c) {
    model.AddItem(item::HighLimit(c), kind);
    model.AddItem(item::LowLimit(c), kind);
  }
}

void AddOffsetItems(PaneModel& model, int channels) {
  for (int c = 0; c < channels && c < kOffsetChannels; ++c) model.AddItem(item::Offset(c), ItemKind::Text);
}

void ShowLimitChannels(PaneModel& model, int shown) {
  for (int c = 0; c < kLimitChannels; ++c) {
    // With shown = 2, channels 0 and 1 stay visible and 2 and 3 are hidden; 0 hides all four
    // pairs.
    model.SetHidden(item::HighLimit(c), c >= shown);
    model.SetHidden(item::LowLimit(c), c >= shown);
  }
}

void ShowOffsetChannels(PaneModel& model, unsigned mask) {
  // A mask of 0x05 shows CH1 and CH3 and hides the other six; FirstChannels(3) gives 0x07, the
  // first three.
  for (int c = 0; c < kOffsetChannels; ++c) model.SetHidden(item::Offset(c), (mask & (1u << c)) == 0);
}

void RefreshWholeLimits(PaneModel& model, const LoggerState& state, int channels) {
  for (int c = 0; c < channels && c < kLimitChannels; ++c) {
    model.SetValue(item::HighLimit(c), FormatWhole(state.AlarmHigh[Slot(c)]));
    model.SetValue(item::LowLimit(c), FormatWhole(state.AlarmLow[Slot(c)]));
  }
}

std::optional<EditResult> StoreWholeLimit(int itemId, std::string_view text, LoggerState& state) {
  // A negative channel means the id is not of that kind, so it must be tested before it becomes an
  // index.
  if (const int c = item::HighLimitChannel(itemId); c >= 0) return StoreWhole(itemId, text, state.AlarmHigh[Slot(c)]);
  if (const int c = item::LowLimitChannel(itemId); c >= 0) return StoreWhole(itemId, text, state.AlarmLow[Slot(c)]);
  return std::nullopt;
}

void RefreshTenthsOffsets(PaneModel& model, const LoggerState& state, int channels) {
  for (int c = 0; c < channels && c < kOffsetChannels; ++c) {
    model.SetValue(item::Offset(c), FormatFixed(state.ChannelOffsets[Slot(c)] / 10.0, 2, 1));
  }
}

std::optional<EditResult> StoreTenthsOffset(int itemId, std::string_view text, LoggerState& state) {
  const int c = item::OffsetChannel(itemId);
  if (c < 0) return std::nullopt;
  // The text is parsed into a local first, so ChannelOffsets keeps its old value unless the
  // outcome is Stored.
  float typed = 0;
  EditResult result = StoreReal(itemId, text, typed);
  if (result.outcome == EditResult::Outcome::Stored) {
    // A typed 2.5 is kept as 25, which RefreshTenthsOffsets divides back to 2.5.
    state.ChannelOffsets[Slot(c)] = static_cast<float>(static_cast<double>(typed) * 10.0);
  }
  return result;
}

void RefreshOffsets(PaneModel& model, const LoggerState& state, int channels, int width, int precision) {
  for (int c = 0; c < channels && c < kOffsetChannels; ++c) {
    model.SetValue(item::Offset(c), FormatFixed(state.ChannelOffsets[Slot(c)], width, precision));
  }
}

std::optional<EditResult> StoreOffset(int itemId, std::string_view text, LoggerState& state) {
  const int c = item::OffsetChannel(itemId);
  if (c < 0) return std::nullopt;
  return StoreReal(itemId, text, state.ChannelOffsets[Slot(c)]);
}

}  // namespace tarvin
