#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"

namespace tarvin {

struct LoggerState;
struct LocalTime;

// The configuration reply 'T' of a Cedar-Octo logger: 121, 217 or 218 bytes.
ConfigReadResult DecodeCedarOctoConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);

// The configuration write 'U', sealed: types 80 and 112 send fixed limits
// and no names, type 81 adds the temperature unit.
std::vector<std::uint8_t> CedarOctoConfigWrite(const LoggerState& state, const LocalTime& now);

}  // namespace tarvin
