#pragma once
#include <optional>
#include <string_view>

#include "core/config/ConfigPane.h"

namespace tarvin {

struct LoggerState;

// The per-channel limit and offset items as several panes use them.

// Limit items of the first `channels` channels in grid order (CH1 High, CH1
// Low, CH2 High, ..., CH3 High before CH3 Low).
void AddLimitItems(PaneModel& model, int channels, ItemKind kind);
// Offset items CH1 .. CH`channels`.
void AddOffsetItems(PaneModel& model, int channels);

// Shows the limit items of channels 1 .. `shown` and hides the rest (up to 4).
void ShowLimitChannels(PaneModel& model, int shown);
// Shows the offset items whose bit (bit 0 = CH1) is set, hides the others.
void ShowOffsetChannels(PaneModel& model, unsigned mask);
// Bits of channels 1 .. n.
constexpr unsigned FirstChannels(int n) { return n <= 0 ? 0u : n >= 8 ? 0xFFu : (1u << n) - 1u; }

// The whole-number limits of channels 1 .. `channels`, "%d".
void RefreshWholeLimits(PaneModel& model, const LoggerState& state, int channels);
// An edit of a limit item: the text as a whole number into AlarmHigh or
// AlarmLow. nullopt when the item is not a limit item.
std::optional<EditResult> StoreWholeLimit(int itemId, std::string_view text, LoggerState& state);

// Offsets kept in tenths of the channel unit (Birch, Larch): shown divided by
// 10 ("%2.1f"); an edit stores the typed number multiplied by 10.
void RefreshTenthsOffsets(PaneModel& model, const LoggerState& state, int channels);
std::optional<EditResult> StoreTenthsOffset(int itemId, std::string_view text, LoggerState& state);

// Offsets in the channel unit: "%<width>.<precision>f"; an edit stores the
// typed number. nullopt from the store when the item is not an offset item.
void RefreshOffsets(PaneModel& model, const LoggerState& state, int channels, int width, int precision);
std::optional<EditResult> StoreOffset(int itemId, std::string_view text, LoggerState& state);

}  // namespace tarvin
