/*
 * Decodes the configuration replies of gas loggers and builds their configuration write, with one
 * layout per group of device types. DecodeGasConfigReply picks the layout from the type already in
 * the state and, for the remaining types, from the reply length; GasConfigWrite picks by type
 * alone. Some values live in GasSettings::Of(state) and the rest in LoggerState itself. Limits and
 * offsets travel as scaled integers whose factor can depend on type and channel, so positions and
 * factors have to be checked per type.
 */
#include "core/families/gas/GasConfigBlock.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/config/ScaledOffset.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ConfigRequest.h"
#include "core/config/LongConfigBlock.h"
#include "core/families/gas/GasPane.h"
#include "core/families/gas/GasSettings.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::string_view kFailed = "ERROR003: Failed, please try again.";

// The 20-byte limits block: channel 1 as two s32, channels 2-4 as s16 pairs.
void ReadStandardLimits(const ByteReader& in, std::size_t pos, LoggerState& state) {
  DecodeLongBlockLimits(in, pos, state);
  for (std::size_t c = 2; c < 4; ++c) {
    // For c = 2 the pair sits at pos + 12 and pos + 14, for c = 3 at pos + 16 and pos + 18, which
    // ends the 20 bytes.
    state.AlarmHigh[c] = in.S16(pos + 4 + 4 * c);
    state.AlarmLow[c] = in.S16(pos + 6 + 4 * c);
  }
}

void WriteStandardLimits(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, const LoggerState& state) {
  WriteLongBlockLimits(out, pos, state);
  for (std::size_t c = 2; c < 4; ++c) {
    // A negative limit keeps its two's complement form: -5 goes out as FFFB hex, which a signed
    // 16-bit read turns back into -5.
    out.U16(pos + 4 + 4 * c, static_cast<std::uint32_t>(state.AlarmHigh[c]));
    out.U16(pos + 6 + 4 * c, static_cast<std::uint32_t>(state.AlarmLow[c]));
  }
}

void ReadOffsets(const ByteReader& in, std::size_t pos, std::size_t count, float divisor, LoggerState& state) {
  for (std::size_t c = 0; c < count; ++c) state.ChannelOffsets[c] = ScaledS16(in, pos + 2 * c, divisor);
}

// Offsets sent with one factor for channel 1 and 10 for the others.
void WriteOffsets(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, std::size_t count, double firstFactor, const LoggerState& state) {
  for (std::size_t c = 0; c < count; ++c) {
    out.U16(pos + 2 * c, ScaledOffset(state.ChannelOffsets[c], c == 0 ? firstFactor : 10.0));
  }
}

void ReadModel(const ByteReader& in, std::size_t pos, std::size_t length, LoggerState& state) {
  in.Text(pos, length, state.ModelText.data());
}

// Layout of the 101-byte reply; types 70-72 shift everything one byte down.
void DecodeLayout101(const ByteReader& in, LoggerState& state) {
  DecodeNameAndType(in, state);
  // Taken after DecodeNameAndType, so the shift follows the type which that call leaves in the
  // state.
  const unsigned type = state.DeviceTypeCode;
  const std::size_t s = IsTypeOf(type, {70, 71, 72}) ? 1 : 0;
  ReadModel(in, 41, s ? 6 : 8, state);
  // With s = 1 the model is two characters shorter, so the firmware text moves from 49 to 47. The
  // fields after it move by only one byte, and byte 52 is not read.
  in.Text(49 - 2 * s, 5, state.FirmwareText.data());
  state.SamplingInterval = in.U8(54 - s);
  state.LogInterval = in.U32(55 - s);
  state.LogCount = in.U32(59 - s);
  state.LogCapacity = in.U32(63 - s);
  state.ManualLogCount = in.U8(67 - s);
  // Only two limits travel: the second is copied into every other limit field.
  state.AlarmHigh[0] = in.S32(68 - s) / 10;
  const std::int32_t second = in.S32(72 - s);
  state.AlarmLow[0] = state.AlarmHigh[1] = state.AlarmLow[1] = second / 10;
  // If second is 5000, the three fields above get 500, while channels 3 and 4 get 5 for types 70
  // to 72 and 500 for the others. Integer division drops any fraction.
  const std::int32_t upper = s ? second / 1000 : second / 10;
  state.AlarmHigh[2] = state.AlarmLow[2] = state.AlarmHigh[3] = state.AlarmLow[3] = upper;
  // A type in neither branch keeps the offsets already in the state, as this layout reads none for
  // it.
  if (IsTypeOf(type, {64, 65, 66, 129})) {
    const float firstDivisor = type == 65 ? 100.0f : type == 66 ? 1000.0f : 10.0f;
    state.ChannelOffsets[0] = ScaledS16(in, 88, firstDivisor);
    for (std::size_t c = 1; c < 4; ++c) state.ChannelOffsets[c] = ScaledS16(in, 88 + 2 * c, 10.0f);
  } else if (s) {
    constexpr float divisors[] = {10.0f, 10.0f, 1000.0f, 1000.0f, 10000.0f};
    // Five 16-bit offsets from position 90 + 1 end at byte 100, the last one of this reply.
    for (std::size_t c = 0; c < 5; ++c) state.ChannelOffsets[c] = ScaledS16(in, 91 + 2 * c, divisors[c]);
  }
}

void DecodeLayoutT(const ByteReader& in, LoggerState& state) {
  DecodeNameAndType(in, state);
  ReadModel(in, 41, 8, state);
  in.Text(49, 5, state.FirmwareText.data());
  state.SamplingInterval = in.U8(54);
  state.LogInterval = in.U32(55);
  state.AlarmEnabled = in.U8(59);
  state.TemperatureUnit = in.U8(60);
  state.LogCount = in.U32(61);
  state.LogCapacity = in.U32(65);
  ReadStandardLimits(in, 69, state);
  ReadOffsets(in, 89, 4, 10.0f, state);
  // Runs once the new temperature unit is in the state.
  ResetChannelUnits(state);
}

void DecodeLayoutR(const ByteReader& in, LoggerState& state) {
  DecodeNameAndType(in, state);
  ReadModel(in, 41, 6, state);
  in.Text(47, 5, state.FirmwareText.data());
  state.TemperatureUnit = in.U8(52);
  state.SamplingInterval = in.U8(53);
  state.LogInterval = in.U32(54);
  GasSettings::Of(state).AuxInterval = in.U32(58);
  state.StopWhenFull = in.U8(62);
  state.LogCount = in.U32(63);
  state.LogCapacity = in.U32(67);
  state.AlarmEnabled = in.U8(71);
  GasSettings::Of(state).SwitchA = in.U8(72);
  GasSettings::Of(state).StartupValue = in.U8(73);
  // Channel 1 limits are four-byte hundredths, so 2500 becomes 25.0, while channels 2 and 3 use
  // two-byte tenths. GasConfigWrite sends the channel 1 limits in two bytes each, so the spacing
  // here does not carry over to the write.
  GasSettings::Of(state).AlarmHighValue[0] = static_cast<float>(in.S32(74)) / 100.0f;
  GasSettings::Of(state).AlarmLowValue[0] = static_cast<float>(in.S32(78)) / 100.0f;
  for (std::size_t c = 1; c < 3; ++c) {
    GasSettings::Of(state).AlarmHighValue[c] = ScaledS16(in, 78 + 4 * c, 10.0f);
    GasSettings::Of(state).AlarmLowValue[c] = ScaledS16(in, 80 + 4 * c, 10.0f);
  }
  ReadOffsets(in, 90, 3, 10.0f, state);
}

// The last frame position each layout reads.
constexpr std::size_t kLastOf101 = 100;
// Four 16-bit offsets start at 89, so the last byte read is 89 + 8 - 1 = 96.
constexpr std::size_t kLastOfT = 96;
// Three 16-bit offsets start at 90, so the last byte read is 90 + 6 - 1 = 95.
constexpr std::size_t kLastOfR = 95;

ConfigReadResult Failed() { return ConfigReadResult::Reject(kFailed, MessageStyle::Dialog); }

}  // namespace

bool DecodeGasLayout100(const ByteReader& in, LoggerState& state) {
  // The type is taken from byte 40 of the reply itself, because DecodeNameAndType has not run yet.
  const bool flagged = IsTypeOf(in.U8(40), {102, 103});
  const std::size_t s = flagged ? 1 : 0;
  // The last offset ends at 87 + s + 7 = 94 + s. The test comes before the first store, so a false
  // result leaves the state as it was.
  if (in.Size() <= 94 + s) return false;
  DecodeNameAndType(in, state);
  ReadModel(in, 41, 8, state);
  in.Text(49, 5, state.FirmwareText.data());
  state.SamplingInterval = in.U8(54);
  state.LogInterval = in.U32(55);
  if (flagged) {
    // One byte carries four switches: 13, binary 1101, means alarm on, SwitchB off, SwitchA on and
    // stop when full on. GasConfigWrite packs them in the same bit order.
    const std::uint8_t flags = in.U8(59);
    state.AlarmEnabled = flags & 1;
    GasSettings::Of(state).SwitchB = (flags >> 1) & 1;
    GasSettings::Of(state).SwitchA = (flags >> 2) & 1;
    state.StopWhenFull = (flags >> 3) & 1;
  }
  state.LogCount = in.U32(59 + s);
  state.LogCapacity = in.U32(63 + s);
  ReadStandardLimits(in, 67 + s, state);
  // A raw offset of 250 becomes 25.0 for types 57, 102 and 103 and 2.5 for the others.
  const float divisor = (flagged || state.DeviceTypeCode == 57) ? 10.0f : 100.0f;
  ReadOffsets(in, 87 + s, 4, divisor, state);
  return true;
}

ConfigReadResult DecodeGasConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  const ByteReader in(reply);
  // This is the type known before the reply is decoded. Each refusal below happens before any
  // field is stored, so a failed reply does not leave half of its values behind.
  const unsigned type = state.DeviceTypeCode;
  const std::size_t n = reply.size();
  if (IsTypeOf(type, {102, 103})) {
    if (!DecodeGasLayout100(in, state)) return Failed();
  } else if (IsTypeOf(type, {114, 115, 116})) {
    // A longer reply is accepted here and for types 133 and 134, while the types without a branch
    // of their own need exactly 101 or 100 bytes.
    if (n <= kLastOfT) return Failed();
    DecodeLayoutT(in, state);
  } else if (IsTypeOf(type, {133, 134})) {
    if (n <= kLastOfR) return Failed();
    DecodeLayoutR(in, state);
  } else if (n == kLastOf101 + 1) {
    DecodeLayout101(in, state);
  } else if (n == 100) {
    if (!DecodeGasLayout100(in, state)) return Failed();
  } else {
    return Failed();
  }
  return ConfigReadResult::Refresh(GasSetupPane);
}

std::vector<std::uint8_t> GasConfigWrite(const LoggerState& state, const LocalTime& now) {
  const unsigned type = state.DeviceTypeCode;
  // The length for types not listed below, whose frame carries limits but no offsets. The 86-byte
  // form is the same frame with four 16-bit offsets added, 78 + 8.
  std::size_t length = 78;
  if (IsTypeOf(type, {133, 134})) length = 85;
  else if (IsTypeOf(type, {102, 103})) length = 87;
  else if (IsTypeOf(type, {114, 115, 116, 70, 71, 72})) length = 88;
  else if (IsTypeOf(type, {57, 64, 98, 101, 129, 65, 128, 66})) length = 86;

  std::vector<std::uint8_t> frame = NewConfigWrite(state, length);
  ByteWriter out(frame);
  WriteTimeNameType(out, state, now);
  if (IsTypeOf(type, {133, 134})) {
    out.U8(48, state.TemperatureUnit);
    out.U8(49, state.SamplingInterval);
    out.U32(50, state.LogInterval);
    out.U32(54, GasSettings::Of(state).AuxInterval);
    out.U8(58, state.StopWhenFull);
    out.U8(59, state.AlarmEnabled);
    out.U8(60, GasSettings::Of(state).SwitchA);
    out.U8(61, GasSettings::Of(state).StartupValue);
    out.U16(62, ScaledOffset(GasSettings::Of(state).AlarmHighValue[0], 100.0));
    out.U16(64, ScaledOffset(GasSettings::Of(state).AlarmLowValue[0], 100.0));
    // For c = 1 the limits go to 66 and 68, for c = 2 to 70 and 72, which leads straight up to the
    // offsets at 74.
    for (std::size_t c = 1; c < 3; ++c) {
      out.U16(62 + 4 * c, ScaledOffset(GasSettings::Of(state).AlarmHighValue[c], 10.0));
      out.U16(64 + 4 * c, ScaledOffset(GasSettings::Of(state).AlarmLowValue[c], 10.0));
    }
    WriteOffsets(out, 74, 3, 10.0, state);
  } else {
    out.U8(48, state.SamplingInterval);
    out.U32(49, state.LogInterval);
    if (IsTypeOf(type, {102, 103})) {
      const GasSettings& gas = GasSettings::Of(state);
      // Each of the four values must be 0 or 1, or it spills into its neighbour: an AlarmEnabled
      // of 2 would set the SwitchB bit.
      out.U8(53, state.StopWhenFull * 8u + gas.SwitchA * 4u + gas.SwitchB * 2u + state.AlarmEnabled);
      WriteStandardLimits(out, 54, state);
      WriteOffsets(out, 74, 4, 10.0, state);
    } else if (IsTypeOf(type, {114, 115, 116})) {
      out.U8(53, state.AlarmEnabled);
      out.U8(54, state.TemperatureUnit);
      WriteStandardLimits(out, 55, state);
      WriteOffsets(out, 75, 4, 10.0, state);
    } else if (IsTypeOf(type, {70, 71, 72})) {
      constexpr std::int32_t highFactors[] = {10, 10, 1, 1000, 1000};
      constexpr std::int32_t lowFactors[] = {10, 10, 1000, 1000, 1000};
      for (std::size_t c = 0; c < 5; ++c) {
        out.U16(53 + 4 * c, ScaledLimit(state.AlarmHigh[c], highFactors[c]));
        out.U16(55 + 4 * c, ScaledLimit(state.AlarmLow[c], lowFactors[c]));
      }
      constexpr double offsetFactors[] = {10, 10, 1000, 1000, 1000};
      for (std::size_t c = 0; c < 5; ++c) out.U16(73 + 2 * c, ScaledOffset(state.ChannelOffsets[c], offsetFactors[c]));
    } else {
      WriteStandardLimits(out, 53, state);
      // Only the 86-byte frame has room for offsets after the limits, which end at byte 72.
      if (length == 86) {
        // An offset of 2.5 on channel 1 is sent as 250 for types 65 and 128, 2500 for type 66 and
        // 25 for the rest; channels 2 to 4 use a factor of 10.
        const double first = IsTypeOf(type, {65, 128}) ? 100.0 : type == 66 ? 1000.0 : 10.0;
        WriteOffsets(out, 73, 4, first, state);
      }
    }
  }
  // In each branch the fields stop five bytes before the end of the frame, for example at byte 80
  // of 86. A new field needs a larger length above, and has to be written before this call so that
  // the seal covers it.
  SealRequest(frame);
  return frame;
}

}  // namespace tarvin
