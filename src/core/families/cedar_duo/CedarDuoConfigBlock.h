#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"

namespace tarvin {

struct LoggerState;

// The configuration reply 'T' of a Cedar-Duo logger (any length that holds
// the block, whose last fields are the two channel names).
ConfigReadResult DecodeCedarDuoConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);

// The 106-byte configuration write 'U', sealed.
std::vector<std::uint8_t> CedarDuoConfigWrite(const LoggerState& state);

}  // namespace tarvin
