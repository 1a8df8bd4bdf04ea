#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/config/ConfigReadResult.h"

namespace tarvin {

class Engine;
struct LoggerState;
struct LocalTime;

// The configuration reply 'T' of a Larch logger, chosen by length and by the
// identification's DeviceTypeCode. Offsets are kept unscaled (tenths).
ConfigReadResult DecodeLarchConfigReply(LoggerState& state, std::span<const std::uint8_t> reply);

// The configuration write 'U' of the Larch logger in view, sealed: the
// eight-offset block for types 97 and 69, the per-type block otherwise.
std::vector<std::uint8_t> LarchConfigWrite(const LoggerState& state, const LocalTime& now);

// Types 145-147 keep the temperature unit apart from the block.
bool HasSeparateTemperatureUnit(unsigned deviceType);
// '`' unit read (20 bytes) and 'b' unit write (21 bytes, the unit at 15).
std::vector<std::uint8_t> LarchUnitReadRequest(const LoggerState& state);
std::vector<std::uint8_t> LarchUnitWriteRequest(const LoggerState& state);
// What follows the block of those types: the unit read.
void ReadLarchTemperatureUnit(Engine& engine);
// The 'a' reply: 22 bytes with status 1 carries the unit at 16, which also
// decides the kind of the first channel (two for type 147). The unit texts
// are set again and the pane refreshed whatever the reply held.
ConfigReadResult DecodeLarchUnitReply(LoggerState& state, std::span<const std::uint8_t> reply);

}  // namespace tarvin
