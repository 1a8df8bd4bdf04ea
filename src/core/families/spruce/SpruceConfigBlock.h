#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"

namespace tarvin {

class Engine;
struct LoggerState;

// The configuration reply 'T' of a Spruce (any length that holds the block)
// or SpruceB (76 bytes) logger. A Spruce read goes on with the refresh
// interval read.
ConfigReadResult DecodeSpruceConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);

// What follows a Spruce block: the refresh interval read '_'.
void ReadSpruceRefreshInterval(Engine& engine);

// The refresh interval reply (0x60): 25 bytes with status 1 carries
// SamplingInterval at 16; anything else is ignored.
ConfigReadResult DecodeSpruceRefreshIntervalReply(LoggerState& state, std::span<const std::uint8_t> reply);

// The 65-byte configuration write 'U', sealed.
std::vector<std::uint8_t> SpruceConfigWrite(const LoggerState& state);

}  // namespace tarvin
