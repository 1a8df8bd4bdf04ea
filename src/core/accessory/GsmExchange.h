#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/state/AccessorySettings.h"

namespace tarvin {

struct LoggerState;

namespace GsmCode {
inline constexpr std::uint8_t Read = 0x8A;
inline constexpr std::uint8_t ReadReply = 0x8B;
inline constexpr std::uint8_t Write = 0x80;
inline constexpr std::uint8_t WriteReply = 0x81;
}  // namespace GsmCode

inline constexpr std::size_t GsmNumberWidth = 20;
// The module repeats an alarm no more often than this.
inline constexpr std::uint16_t GsmShortestInterval = 60;

// How many of the three numbers are filled in.
std::size_t GsmNumberCount(const GsmSettings& settings);

std::vector<std::uint8_t> GsmReadRequest(const LoggerState& state);  // 21 bytes
// 84 bytes; an interval under 60 s is sent as 60.
std::vector<std::uint8_t> GsmWriteRequest(const LoggerState& state, const GsmSettings& settings);
// The numbers and interval of a read reply; nothing when it is short, refused
// or not a GSM read reply.
std::optional<GsmSettings> DecodeGsmReadReply(std::span<const std::uint8_t> reply);

}  // namespace tarvin
