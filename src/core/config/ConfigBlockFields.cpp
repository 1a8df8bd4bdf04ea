/*
 * Moves the fields shared by many configuration blocks between LoggerState and fixed byte
 * positions, and turns numbers into the forms those blocks carry. Decoders fill LoggerState from a
 * reply, and the writers put the same fields into a request that already has its final length. The
 * read and write layouts differ, so a position from one does not hold in the other.
 */
#include "core/config/ConfigBlockFields.h"

#include "core/config/ScaledOffset.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/config/ConfigRequest.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t kNameField = 24;
constexpr std::size_t kChannelNameField = 16;

// Converting a double outside the 32-bit range to an integer is undefined, so values are clamped
// first. NaN needs its own test because std::clamp would hand it back unchanged.
double HeldInInt32(double value) {
  if (std::isnan(value)) return 0;
  constexpr double lowest = std::numeric_limits<std::int32_t>::min();
  constexpr double highest = std::numeric_limits<std::int32_t>::max();
  return std::clamp(value, lowest, highest);
}

}  // namespace

void DecodeNameAndType(const ByteReader& in, LoggerState& state) {
  state.LoggerName.fill('\0');
  // The copy takes 24 bytes of a 25-byte field, so the zero left by the fill still ends a name
  // that uses all 24.
  in.Text(16, kNameField, state.LoggerName.data());
  state.DeviceTypeCode = in.U8(40);
}

void WriteTimeNameType(ByteWriter<std::vector<std::uint8_t>>& out, const LoggerState& state, const LocalTime& now) {
  out.Bytes(16, TimeBlock(now));
  out.Bytes(23, state.LoggerName.data(), kNameField);
  out.U8(47, state.DeviceTypeCode);
}

void ResetChannelUnits(LoggerState& state) {
  // Both bounds matter: ChannelCount may exceed the arrays, which end at MaxChannels.
  for (std::size_t c = 0; c < state.ChannelCount && c < MaxChannels; ++c) {
    SetChannelUnits(state, state.ChannelKinds[c], c);
  }
}

void DecodeStorageOffsetsUnit(const ByteReader& in, std::size_t pos, std::int32_t capacityDivisor,
                              LoggerState& state) {
  state.LogInterval = in.U32(pos);
  state.LogCount = in.U32(pos + 4);
  // The division is signed and happens before the cast; capacityDivisor must not be zero.
  state.LogCapacity = static_cast<std::uint32_t>(in.S32(pos + 8) / capacityDivisor);
  for (std::size_t c = 0; c < 3; ++c) state.ChannelOffsets[c] = ScaledS16(in, pos + 12 + 2 * c, 10.0f);
  state.TemperatureUnit = in.U8(pos + 18);
}

void WriteIntervalOffsetsUnit(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, const LoggerState& state) {
  out.U32(pos, state.LogInterval);
  // Count and capacity are not written, so the offsets start 4 bytes after pos here, against 12 in
  // the reply.
  for (std::size_t c = 0; c < 3; ++c) out.U16(pos + 4 + 2 * c, ScaledOffset(state.ChannelOffsets[c], 10.0));
  out.U8(pos + 10, state.TemperatureUnit);
}

std::string ReadChannelName(const ByteReader& in, std::size_t pos) {
  std::string name;
  for (std::size_t i = 0; i < kChannelNameField; ++i) {
    const std::uint8_t byte = in.U8(pos + i);
    if (byte == 0) break;
    name.push_back(static_cast<char>(byte));
  }
  return name;
}

void WriteChannelName(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, std::string_view name) {
  const std::size_t kept = std::min(name.size(), kChannelNameField);
  out.Bytes(pos, name.data(), kept);
  // Zero filling clears whatever the field held: "CH1" gives 3 bytes and 13 zeros, while a 16-byte
  // name gets no terminator.
  for (std::size_t i = kept; i < kChannelNameField; ++i) out.U8(pos + i, 0);
}

std::uint16_t ScaledLimit(std::int32_t value, std::int32_t factor) {
  // The product is formed in 64 bits so it cannot overflow. 7000 x 10 = 70000 travels as 4464, and
  // -5 x 10 = -50 as 0xFFCE.
  const std::int64_t scaled = static_cast<std::int64_t>(value) * factor;
  return static_cast<std::uint16_t>(static_cast<std::uint64_t>(scaled) & 0xFFFF);
}

std::int32_t TruncatedWhole(double value) { return static_cast<std::int32_t>(HeldInInt32(std::trunc(value))); }

std::int32_t RoundedHalfEven(double value) {
  const double nearest = std::round(value);
  // std::round sends halves away from zero; bring them back to the even neighbour.
  const double rounded =
      (std::fabs(value - std::trunc(value)) == 0.5 && std::fmod(nearest, 2.0) != 0) ? nearest - std::copysign(1.0, value)
                                                                                       : nearest;
  return static_cast<std::int32_t>(HeldInInt32(rounded));
}

}  // namespace tarvin
