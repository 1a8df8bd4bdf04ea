#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"

namespace tarvin {

class Engine;
struct LoggerState;
struct LocalTime;

// The configuration reply 'T' of a Birch logger: 98 bytes is the Birch
// block, 100 bytes the gas layout (shown on the gas pane).
ConfigReadResult DecodeBirchConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);
// What follows the Birch block: the channel setup read.
void StartBirchChannelRead(Engine& engine);

// The 84-byte configuration write 'U', sealed.
std::vector<std::uint8_t> BirchConfigWrite(const LoggerState& state, const LocalTime& now);

}  // namespace tarvin
