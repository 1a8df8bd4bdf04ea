#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/Result.h"
#include "core/state/AccessorySettings.h"

namespace tarvin {

struct LoggerState;

namespace UniversalInputCode {
inline constexpr std::uint8_t Read = 0xA6;
inline constexpr std::uint8_t ReadReply = 0xA7;
inline constexpr std::uint8_t Write = 0xA4;
inline constexpr std::uint8_t WriteReply = 0xA5;
}  // namespace UniversalInputCode

inline constexpr std::array<std::string_view, 6> UniversalInputTypeNames{
    "1. Current (mA)", "2. Voltage (V)", "3. Thermocouple", "4. RTD (PT100)", "5. Count", "6. Rate"};
inline constexpr std::array<std::string_view, 7> ThermocoupleTypeNames{"K", "J", "E", "T", "R", "S", "B"};
inline constexpr std::size_t UnitSymbolWidth = 3;

using UniversalInputs = std::array<UniversalInput, 4>;

std::vector<std::uint8_t> UniversalInputReadRequest(const LoggerState& state);  // 20 bytes
// 81 bytes: the values as they are, unit symbols cut to three characters.
std::vector<std::uint8_t> UniversalInputWriteRequest(const LoggerState& state, const UniversalInputs& inputs);
// The logger reports its ranges in thousandths; they are kept in whole units.
// Nothing when the reply is too short or not a universal read reply.
std::optional<UniversalInputs> DecodeUniversalInputReply(std::span<const std::uint8_t> reply);

// How many of the exchange's four inputs are channels of the logger in view.
std::size_t UniversalInputChannels(const LoggerState& state);

// Refuses a unit symbol that holds a control byte (see CheckAccessoryText).
Result<void> CheckUniversalUnits(const UniversalInputs& inputs);

// Makes each input's unit symbol the unit text and caption of its channel.
void ApplyUniversalUnits(LoggerState& state, const UniversalInputs& inputs);

}  // namespace tarvin
