#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"

namespace tarvin {

struct LoggerState;

// The "long" block shape that the Birch and Larch families share. Positions
// are those of the unshifted layout; `shift` moves everything from the start
// settings on (some Larch types insert a unit byte there).

// Reply: 41-46 ModelText, 47-51 FirmwareText, 53 BatteryLow, 54
// SamplingInterval, 55-58 LogInterval, 59 DeleteAfterDownload, then
// DelayedStart, StopWhenFull, StartDelay, LogCount, LogCapacity (/ 12),
// AlarmEnabled, DisplayOff, PowerSaving at 60-76 + shift.
void DecodeLongBlockSettings(const ByteReader& in, LoggerState& state, std::size_t shift);
// Channel 1 limits as s32, channel 2 limits as s16: 12 bytes from pos.
void DecodeLongBlockLimits(const ByteReader& in, std::size_t pos, LoggerState& state);

// Write: 48 SamplingInterval, 49-52 LogInterval, 53 DeleteAfterDownload, then
// DelayedStart, StopWhenFull, StartDelay, AlarmEnabled, DisplayOff,
// PowerSaving at 54-62 + shift.
void WriteLongBlockSettings(ByteWriter<std::vector<std::uint8_t>>& out, const LoggerState& state, std::size_t shift);
// Channel 1 limits as s32, channel 2 limits as low 16 bits: 12 bytes from pos.
void WriteLongBlockLimits(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, const LoggerState& state);

}  // namespace tarvin
