#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"

namespace tarvin {

struct LoggerState;

// The 71-byte configuration reply 'T' of a Rowan (light) logger.
ConfigReadResult DecodeRowanConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);

// The 56-byte configuration write 'U', sealed. The logger always takes the
// unit byte 1, so TemperatureUnit becomes 1 as well.
std::vector<std::uint8_t> RowanConfigWrite(LoggerState& state);

}  // namespace tarvin
