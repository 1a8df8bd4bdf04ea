#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"

namespace tarvin {

struct LoggerState;
struct LocalTime;

// Fields that many families' configuration blocks share.

// 16-39 LoggerName (the 25-byte field cleared first), 40 DeviceTypeCode.
void DecodeNameAndType(const ByteReader& in, LoggerState& state);

// 16-22 the time block, 23-46 LoggerName, 47 the low byte of DeviceTypeCode.
void WriteTimeNameType(ByteWriter<std::vector<std::uint8_t>>& out, const LoggerState& state, const LocalTime& now);

// A 16-byte channel name field: its bytes up to the first zero (all 16 when
// there is none).
std::string ReadChannelName(const ByteReader& in, std::size_t pos);
// The name's bytes (at most 16), then zero bytes up to 16.
void WriteChannelName(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, std::string_view name);

// A whole-number limit multiplied by `factor`; the low 16 bits travel.
std::uint16_t ScaledLimit(std::int32_t value, std::int32_t factor);
// A real value truncated toward zero, held inside 32 bits (NaN gives 0).
std::int32_t TruncatedWhole(double value);
// A real value rounded to the nearest whole number, halves to the even one.
std::int32_t RoundedHalfEven(double value);

// Whether a device type is one of a list.
inline bool IsTypeOf(unsigned type, std::initializer_list<unsigned> types) {
  for (unsigned t : types) {
    if (t == type) return true;
  }
  return false;
}

// Sets the unit texts of every channel below ChannelCount from its kind again.
void ResetChannelUnits(LoggerState& state);

// The run of fields many short blocks share from `pos`: LogInterval,
// LogCount, LogCapacity (s32 / capacityDivisor), ChannelOffsets[0..2] (s16 /
// 10) and TemperatureUnit: 19 bytes.
void DecodeStorageOffsetsUnit(const ByteReader& in, std::size_t pos, std::int32_t capacityDivisor,
                              LoggerState& state);
// Their write counterpart: LogInterval, ChannelOffsets[0..2] x 10 and
// TemperatureUnit: 11 bytes from `pos`.
void WriteIntervalOffsetsUnit(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, const LoggerState& state);

// "s16 / divisor" of the reply layouts.
inline float ScaledS16(const ByteReader& in, std::size_t pos, float divisor) {
  return static_cast<float>(in.S16(pos)) / divisor;
}

}  // namespace tarvin
