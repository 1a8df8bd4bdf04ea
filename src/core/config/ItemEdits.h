#pragma once
#include <cstdint>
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

// Shown values.
std::string LoggerNameText(const LoggerState& state);
std::string ModelTextOf(const LoggerState& state, std::size_t characters);  // 6 or 8
std::string SerialText(const LoggerState& state);
std::string FirmwareTextOf(const LoggerState& state);
std::string TemperatureTypeText(const LoggerState& state);  // "F" or "C"

}  // namespace tarvin
