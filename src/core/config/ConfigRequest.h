#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/session/LocalTime.h"

namespace tarvin {

struct LoggerState;

// Second, minute, hour, day, month, century, year within the century; each
// byte packed BCD.
std::array<std::uint8_t, 7> TimeBlock(const LocalTime& time);

// Request codes of the configuration exchanges.
namespace code {
inline constexpr std::uint8_t ConfigRead = 'S';
inline constexpr std::uint8_t ConfigReply = 'T';
inline constexpr std::uint8_t ConfigWrite = 'U';
inline constexpr std::uint8_t ConfigAck = 'V';
inline constexpr std::uint8_t TimeSet = '[';
inline constexpr std::uint8_t TimeSetAck = 92;
inline constexpr std::uint8_t RefreshWrite = ']';
inline constexpr std::uint8_t RefreshWriteAck = '^';
inline constexpr std::uint8_t RefreshRead = '_';
inline constexpr std::uint8_t RefreshReadReply = 0x60;
}  // namespace code

// A request of `length` bytes to the logger in view: header, SerialNumber,
// `code`, the rest zero. Fill the payload, then SealRequest.
std::vector<std::uint8_t> NewRequest(const LoggerState& state, std::uint8_t code, std::size_t length);
// Sets the check byte (XOR of bytes 4 .. length-6) and the trailer.
void SealRequest(std::vector<std::uint8_t>& frame);
// A configuration write 'U' of `length` bytes with 0x01 at 15, not yet sealed.
std::vector<std::uint8_t> NewConfigWrite(const LoggerState& state, std::size_t length);

// 'S', 20 bytes.
std::vector<std::uint8_t> ConfigReadRequest(const LoggerState& state);
// '[' 0x01 and the time block, 28 bytes.
std::vector<std::uint8_t> TimeSetRequest(const LoggerState& state, const LocalTime& now);
// ']' 0x01 and SamplingInterval, 25 bytes.
std::vector<std::uint8_t> RefreshIntervalWriteRequest(const LoggerState& state);
// '_', 20 bytes.
std::vector<std::uint8_t> RefreshIntervalReadRequest(const LoggerState& state);

}  // namespace tarvin
