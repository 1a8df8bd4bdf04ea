#include "core/families/larch/LarchConfigBlock.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ConfigRequest.h"
#include "core/config/ConfigSession.h"
#include "core/config/LongConfigBlock.h"
#include "core/families/larch/LarchPane.h"
#include "core/families/larch/LarchSettings.h"
#include "core/session/Engine.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::string_view kWrongLength = "Communication errorr, code 08.";
constexpr std::uint8_t kUnitRead = 0x60;
constexpr std::uint8_t kUnitWrite = 0x62;
constexpr std::size_t kUnitReplyLength = 22;

// The limit and offset areas of the reply, by device type.
enum class Area { Most, Type76, ThreeLimits, Type48, Type66, Type69, Shifted };

// The channel count matters only for type 8: with three channels it has a third limit pair, with
// any other count it falls back to Most.
Area AreaOf(unsigned type, std::uint32_t channelCount) {
  if (IsTypeOf(type, {107, 144})) return Area::Shifted;
  if (type == 76) return Area::Type76;
  if (type == 8 && channelCount == 3) return Area::ThreeLimits;
  if (type == 48) return Area::Type48;
  if (type == 66) return Area::Type66;
  if (type == 69) return Area::Type69;
  return Area::Most;
}

float Whole(std::int16_t raw) { return static_cast<float>(raw); }

// Channel kind of a temperature unit byte: 0 is Fahrenheit.
std::uint8_t KindOfUnit(std::uint8_t unit) { return unit == 0 ? KindFahrenheit : KindTemperature; }

// Reads TemperatureUnit from the state, so the unit must be stored before this is called. Kinds of
// channels beyond the given number keep their values.
void SetUnitKinds(LoggerState& state, std::size_t channels) {
  for (std::size_t c = 0; c < channels; ++c) state.ChannelKinds[c] = KindOfUnit(state.TemperatureUnit);
}

void DecodeArea(const ByteReader& in, Area area, LoggerState& state) {
  const std::size_t s = area == Area::Shifted ? 1 : 0;
  if (area == Area::Type48) {
    for (std::size_t c = 0; c < 3; ++c) {
      state.AlarmHigh[c] = in.S16(77 + 4 * c);
      state.AlarmLow[c] = in.S16(79 + 4 * c);
      state.ChannelOffsets[c] = in.U8(89 + c);
    }
    return;
  }
  DecodeLongBlockLimits(in, 77 + s, state);
  switch (area) {
    case Area::ThreeLimits:
    case Area::Type66:
      state.AlarmHigh[2] = in.S16(89);
      state.AlarmLow[2] = in.S16(91);
      if (area == Area::Type66) {
        for (std::size_t c = 0; c < 3; ++c) state.ChannelOffsets[c] = Whole(in.S16(93 + 2 * c));
      }
      return;
    case Area::Type69:
      state.ChannelOffsets[0] = Whole(in.S16(89));
      state.ChannelOffsets[1] = Whole(in.S16(91));
      for (std::size_t c = 2; c < 4; ++c) {
        state.AlarmHigh[c] = in.S16(85 + 4 * c);
        state.AlarmLow[c] = in.S16(87 + 4 * c);
        state.ChannelOffsets[c] = Whole(in.S16(97 + 2 * c));
      }
      return;
    default:
      state.ChannelOffsets[0] = Whole(in.S16(89 + s));
      state.ChannelOffsets[1] = Whole(in.S16(91 + s));
      state.AlarmHigh[2] = state.AlarmLow[2] = 0;
      state.ChannelOffsets[2] = 0;
      if (area == Area::Type76) LarchSettings::Of(state).Type76Setting = in.S16(93);
      return;
  }
}

// The reply lengths are fixed by the dispatch; where a type's fields reach
// past the reply (type 69 reads up to 104), the missing bytes read as zero.
void DecodeBase(const ByteReader& in, LoggerState& state) {
  // The area follows the type byte in the block itself, together with the ChannelCount the state
  // held before this reply.
  const unsigned type = in.U8(40);
  const Area area = AreaOf(type, state.ChannelCount);
  const std::size_t s = area == Area::Shifted ? 1 : 0;
  DecodeNameAndType(in, state);
  DecodeLongBlockSettings(in, state, s);
  state.DeviceState = in.U8(52);
  if (s) {
    // Only shifted blocks hold the unit. It is stored first because SetUnitKinds derives the
    // channel kinds from it.
    state.TemperatureUnit = in.U8(60);
    SetUnitKinds(state, type == 144 ? 2 : 1);
  }
  DecodeArea(in, area, state);
}

void DecodeEightOffsets(const ByteReader& in, LoggerState& state) {
  DecodeNameAndType(in, state);
  DecodeLongBlockSettings(in, state, 0);
  state.DeviceState = in.U8(52);
  DecodeLongBlockLimits(in, 77, state);
  for (std::size_t c = 0; c < MaxChannels; ++c) state.ChannelOffsets[c] = Whole(in.S16(89 + 2 * c));
}

// Turns a signed offset into the bit pattern to send: -5 becomes 0xFFFFFFFB, whose low 16 bits,
// 0xFFFB, read back as -5 through S16.
std::uint32_t WholeOffset(const LoggerState& state, std::size_t channel) {
  return static_cast<std::uint32_t>(TruncatedWhole(state.ChannelOffsets[channel]));
}

// The length must cover the last field the writer places. Type 66, for example, puts three offsets
// at 79, 81 and 83, hence 90 bytes rather than 84.
std::size_t WriteLength(unsigned type, Area area) {
  if (IsTypeOf(type, {97, 69})) return 96;
  switch (area) {
    case Area::Type76: return 86;
    case Area::Type66: return 90;
    case Area::Shifted: return 85;
    default: return 84;
  }
}

}  // namespace

ConfigReadResult DecodeLarchConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  const ByteReader in(reply);
  const unsigned type = state.DeviceTypeCode;
  const std::size_t n = reply.size();
  if (n == 110) {
    DecodeEightOffsets(in, state);
    return ConfigReadResult::Refresh(LarchSetupPane);
  }
  if (n == 98 && IsTypeOf(type, {73, 74, 77})) {
    DecodeBase(in, state);
    return ConfigReadResult::Refresh(LarchSetupPane);
  }
  if (!IsTypeOf(static_cast<unsigned>(n), {98, 99, 100, 104}))
    return ConfigReadResult::Reject(kWrongLength, MessageStyle::Box);
  DecodeBase(in, state);
  ResetChannelUnits(state);
  const bool askUnit = HasSeparateTemperatureUnit(type);
  return ConfigReadResult::Refresh(LarchSetupPane, askUnit ? ReadLarchTemperatureUnit : nullptr);
}

void ReadLarchTemperatureUnit(Engine& engine) {
  LoadRequest(engine.State(), LarchUnitReadRequest(engine.State()));
  SendFollowUpRead(engine);
}

std::vector<std::uint8_t> LarchConfigWrite(const LoggerState& state, const LocalTime& now) {
  const unsigned type = state.DeviceTypeCode;
  const Area area = AreaOf(type, state.ChannelCount);
  std::vector<std::uint8_t> frame = NewConfigWrite(state, WriteLength(type, area));
  ByteWriter out(frame);
  WriteTimeNameType(out, state, now);
  // These loggers do not take a name.
  if (IsTypeOf(type, {74, 75, 77})) {
    for (std::size_t i = 23; i <= 46; ++i) out.U8(i, 0);
  }
  const std::size_t s = area == Area::Shifted ? 1 : 0;
  if (s) out.U8(54, state.TemperatureUnit);
  WriteLongBlockSettings(out, state, s);
  if (IsTypeOf(type, {97, 69})) {
    WriteLongBlockLimits(out, 63, state);
    for (std::size_t c = 0; c < MaxChannels; ++c) out.U16(75 + 2 * c, WholeOffset(state, c));
  } else if (area == Area::Type48) {
    for (std::size_t c = 0; c < 3; ++c) {
      out.U16(63 + 4 * c, static_cast<std::uint32_t>(state.AlarmHigh[c]));
      out.U16(65 + 4 * c, static_cast<std::uint32_t>(state.AlarmLow[c]));
      out.U8(75 + c, static_cast<std::uint32_t>(RoundedHalfEven(state.ChannelOffsets[c])));
    }
    out.U8(78, 0);
  } else {
    WriteLongBlockLimits(out, 63 + s, state);
    if (area == Area::ThreeLimits || area == Area::Type66) {
      out.U16(75, static_cast<std::uint32_t>(state.AlarmHigh[2]));
      out.U16(77, static_cast<std::uint32_t>(state.AlarmLow[2]));
      if (area == Area::Type66) {
        for (std::size_t c = 0; c < 3; ++c) out.U16(79 + 2 * c, WholeOffset(state, c));
      }
    } else {
      out.U16(75 + s, WholeOffset(state, 0));
      out.U16(77 + s, WholeOffset(state, 1));
      if (area == Area::Type76) out.U16(79, static_cast<std::uint16_t>(LarchSettings::Of(state).Type76Setting));
    }
  }
  SealRequest(frame);
  return frame;
}

bool HasSeparateTemperatureUnit(unsigned deviceType) { return IsTypeOf(deviceType, {145, 146, 147}); }

std::vector<std::uint8_t> LarchUnitReadRequest(const LoggerState& state) {
  std::vector<std::uint8_t> frame = NewRequest(state, kUnitRead, 20);
  SealRequest(frame);
  return frame;
}

std::vector<std::uint8_t> LarchUnitWriteRequest(const LoggerState& state) {
  std::vector<std::uint8_t> frame = NewRequest(state, kUnitWrite, 21);
  frame[15] = state.TemperatureUnit;
  SealRequest(frame);
  return frame;
}

ConfigReadResult DecodeLarchUnitReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  if (reply.size() == kUnitReplyLength && reply[15] == 1) {
    state.TemperatureUnit = reply[16];
    const unsigned type = state.DeviceTypeCode;
    if (IsTypeOf(type, {145, 146})) SetUnitKinds(state, 1);
    if (type == 147) SetUnitKinds(state, 2);
  }
  ResetChannelUnits(state);
  return ConfigReadResult::Refresh(LarchSetupPane);
}

}  // namespace tarvin
