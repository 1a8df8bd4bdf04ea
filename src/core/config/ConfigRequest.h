#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/LocalTime.h"

namespace tarvin {

struct LoggerState;

// Second, minute, hour, day, month, century, year within the century; each
// byte packed BCD.
std::array<std::uint8_t, 7> TimeBlock(const LocalTime& time);

// A request of `length` bytes to the logger in view: header, SerialNumber,
// `code`, the rest zero. Fill the payload, then SealRequest.
std::vector<std::uint8_t> NewRequest(const LoggerState& state, std::uint8_t code, std::size_t length);
// Sets the check byte (XOR of bytes 4 .. length-6) and the trailer.
void SealRequest(std::vector<std::uint8_t>& frame);
// A configuration write 'U' of `length` bytes with 0x01 at 15, not yet sealed.
std::vector<std::uint8_t> NewConfigWrite(const LoggerState& state, std::size_t length);

// Loads a finished request into TxFrame/TxLength for sending.
void LoadRequest(LoggerState& state, const std::vector<std::uint8_t>& frame);
// ']' 0x01 and SamplingInterval, 25 bytes, into TxFrame.
void BuildRefreshIntervalWriteRequest(LoggerState& state);

}  // namespace tarvin
