#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"

namespace tarvin {

struct LoggerState;

// The 79-byte configuration reply 'T' of a Juniper (infrared) logger.
ConfigReadResult DecodeJuniperConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);

// The 61-byte configuration write 'U', sealed. The offset travels twice.
std::vector<std::uint8_t> JuniperConfigWrite(const LoggerState& state);

}  // namespace tarvin
