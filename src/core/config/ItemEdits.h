#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/config/ConfigPane.h"

namespace tarvin {

struct LoggerState;

// The edits and shown values every pane shares.

// Clears the 25-byte name field, then copies at most 24 bytes of the text.
void StoreLoggerName(LoggerState& state, std::string_view text);

// A whole number into a field of the given width. Text that is not a whole
// number, or a number the field cannot hold, is rejected with a message
// naming the item, and the field keeps its value.
EditResult StoreWhole(int itemId, std::string_view text, std::uint8_t& field);
EditResult StoreWhole(int itemId, std::string_view text, std::uint32_t& field);
EditResult StoreWhole(int itemId, std::string_view text, std::int32_t& field);
EditResult StoreWhole(int itemId, std::string_view text, std::int16_t& field);
// A real number; anything else is rejected and the field keeps its value.
EditResult StoreReal(int itemId, std::string_view text, float& field);

// Serial number, exactly ten characters: anything else changes nothing.
EditResult StoreSerialExactTen(LoggerState& state, std::string_view text);
// Serial number, at least ten characters: the field is cleared first; a
// shorter text leaves it cleared and brings a message.
EditResult StoreSerialAtLeastTen(LoggerState& state, std::string_view text);
inline constexpr std::string_view kSerialTooShort =
    "Failed to synchronize configuration to the logger: The SN must includes 10 characters.";

// "F" stores 0, anything else 1.
EditResult StoreTemperatureType(LoggerState& state, std::string_view text);

// An edit of an item every pane takes the same way: name (106), sampling and
// logging intervals (113, 114), temperature type (165), whole-number limits
// and real-number offsets. nullopt for any other item.
std::optional<EditResult> StoreSharedItem(int itemId, std::string_view text, LoggerState& state);

// Items 106, 109, 107, 108, 110 (in that order, the last four read-only).
void AddIdentityItems(PaneModel& model);
// Their values: name, serial, the pane's type text, the first
// `modelCharacters` of ModelText, firmware.
void RefreshIdentityItems(PaneModel& model, const LoggerState& state, std::string_view typeText,
                          std::size_t modelCharacters);
// "B.Sampling" with 113 and 114, then "C.Storage" with 121, (155,) 122.
void AddIntervalAndStorageCategories(PaneModel& model, bool manualLogs);
// The values of 113 and 114, and of 121, 155 and 122.
void RefreshIntervals(PaneModel& model, const LoggerState& state);
void RefreshLogCounts(PaneModel& model, const LoggerState& state);

// Shown values.
std::string LoggerNameText(const LoggerState& state);
std::string ModelTextOf(const LoggerState& state, std::size_t characters);  // 6 or 8
std::string SerialText(const LoggerState& state);
std::string FirmwareTextOf(const LoggerState& state);
std::string TemperatureTypeText(const LoggerState& state);  // "F" or "C"

}  // namespace tarvin
