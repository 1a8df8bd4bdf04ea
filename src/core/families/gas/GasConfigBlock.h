#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"

namespace tarvin {

struct LoggerState;
struct LocalTime;
class ByteReader;

// The configuration reply 'T' of a gas logger. The layout is chosen by the
// identification's DeviceTypeCode and the reply length; variants inside a
// layout follow the type byte of the block itself.
ConfigReadResult DecodeGasConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);

// The 100-byte layout, shared with the Birch family. False (state untouched)
// when the reply is too short for it.
bool DecodeGasLayout100(const ByteReader& in, LoggerState& state);

// The configuration write 'U' for the gas logger in view, sealed.
std::vector<std::uint8_t> GasConfigWrite(const LoggerState& state, const LocalTime& now);

}  // namespace tarvin
