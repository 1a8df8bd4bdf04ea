/*
 * Translates between the Willow group's configuration blocks and LoggerState. Incoming replies are
 * sorted by length and family, then one of two decoders copies fields from fixed offsets; a block
 * may also ask for the universal-input read to follow. In the other direction, WillowConfigWrite
 * lays the edited state and the PC's time into a request. Reply and request place the same fields
 * at different offsets, so a change to one does not carry over to the other.
 */
#include "core/families/willow/WillowConfigBlock.h"

#include "core/accessory/AccessorySession.h"
#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/base/Scaling.h"
#include "core/config/ScaledOffset.h"
#include "core/config/ConfigBlockFields.h"
#include "core/families/willow/WillowPane.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

void DecodeW99(const ByteReader& in, LoggerState& state) {
  DecodeNameAndType(in, state);
  in.Text(41, 6, state.ModelText.data());
  in.Text(47, 5, state.FirmwareText.data());
  state.SamplingInterval = in.U8(52);
  state.LogInterval = in.U32(53);
  state.LogCount = in.U32(57);
  const bool willow = state.LoggerFamily == Family::Willow;
  // Willow reports this capacity in units that take 14 per log, the size of its short records, so
  // 14000 becomes 1000 logs. For WillowB the number is used as it stands.
  state.LogCapacity = static_cast<std::uint32_t>(willow ? in.S32(61) / 14 : in.S32(61));
  state.ManualLogCount = in.U8(65);
  if (willow) {
    // The first channel's limits are 32-bit here; only their low halves count.
    state.AlarmHigh[0] = in.S16(66);
    state.AlarmLow[0] = in.S16(70);
    // Channels 1 to 3 are packed as 16-bit pairs: channel 1 at 74 and 76, channel 3 at 82 and 84,
    // which puts the offsets at 86.
    for (std::size_t c = 1; c < 4; ++c) {
      state.AlarmHigh[c] = in.S16(74 + (c - 1) * 4);
      state.AlarmLow[c] = in.S16(76 + (c - 1) * 4);
    }
    for (std::size_t c = 0; c < 4; ++c) state.ChannelOffsets[c] = Tenths(in.S16(86 + c * 2));
  } else {
    // All four pairs are 16-bit here, ending with 78 and 80, so the offsets start four bytes
    // earlier than in the Willow layout.
    for (std::size_t c = 0; c < 4; ++c) {
      state.AlarmHigh[c] = in.S16(66 + c * 4);
      state.AlarmLow[c] = in.S16(68 + c * 4);
    }
    for (std::size_t c = 0; c < 4; ++c) state.ChannelOffsets[c] = Tenths(in.S16(82 + c * 2));
  }
}

void DecodeW101(const ByteReader& in, LoggerState& state) {
  DecodeNameAndType(in, state);
  const std::uint8_t type = in.U8(40);
  in.Text(41, 8, state.ModelText.data());
  in.Text(49, 5, state.FirmwareText.data());
  state.SamplingInterval = in.U8(54);
  state.LogInterval = in.U32(55);
  state.LogCount = in.U32(59);
  const std::int32_t capacity = in.S32(63);
  // The divisor follows the type byte of the reply: a raw 16000 stays 16000 for type 50 or 54,
  // gives 1000 for 51 or 53, and 1142 for others, since integer division drops the remainder.
  if (type == 50 || type == 54) {
    state.LogCapacity = static_cast<std::uint32_t>(capacity);
  } else if (type == 51 || type == 53) {
    state.LogCapacity = static_cast<std::uint32_t>(capacity / 16);
  } else {
    state.LogCapacity = static_cast<std::uint32_t>(capacity / 14);
  }
  state.ManualLogCount = in.U8(67);
  const std::size_t offsetsAt = type == 50 ? 84 : 88;
  // Type 54 sends hundredths, so a raw 125 means 1.25 there and 12.5 on the other types.
  const float divisor = type == 54 ? 100.0f : 10.0f;
  for (std::size_t c = 0; c < 4; ++c) {
    state.ChannelOffsets[c] = static_cast<float>(in.S16(offsetsAt + c * 2)) / divisor;
  }
}

}  // namespace

ConfigReadResult DecodeWillowConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  const Family family = state.LoggerFamily;
  const ByteReader in(reply);
  const std::size_t n = reply.size();
  if (n == 99 && (family == Family::Willow || family == Family::WillowB)) {
    DecodeW99(in, state);
    return ConfigReadResult::Refresh(WillowSetupPane);
  }
  if (n == 101 || (n == 121 && family == Family::Willow)) {
    DecodeW101(in, state);
    // Tested after decoding, because DeviceTypeCode should describe the logger that sent this
    // block.
    const bool universalInputs =
        family == Family::WillowD ||
        (family == Family::Willow && (state.DeviceTypeCode == 51 || state.DeviceTypeCode == 53));
    if (universalInputs && state.ConfigReadPending) {
      // Cleared before the follow-up is requested, so later blocks only refresh the pane instead
      // of starting the accessory read again.
      state.ConfigReadPending = false;
      return ConfigReadResult::Refresh(WillowSetupPane, StartUniversalInputRead);
    }
    return ConfigReadResult::Refresh(WillowSetupPane);
  }
  return ConfigReadResult::Reject(kWillowReadFailed, MessageStyle::Dialog);
}

std::vector<std::uint8_t> WillowConfigWrite(const LoggerState& state, const LocalTime& now) {
  std::vector<std::uint8_t> frame = NewConfigWrite(state, 86);
  ByteWriter out(frame);
  WriteTimeNameType(out, state, now);
  out.U8(48, state.SamplingInterval);
  out.U32(49, state.LogInterval);
  // The first channel's limits take 32 bits each, the other channels' 16 bits, so channel 1 starts
  // at 61 and channel 3 ends just before the offsets at 73.
  out.S32(53, state.AlarmHigh[0]);
  out.S32(57, state.AlarmLow[0]);
  for (std::size_t c = 1; c < 4; ++c) {
    out.U16(61 + (c - 1) * 4, static_cast<std::uint32_t>(state.AlarmHigh[c]));
    out.U16(63 + (c - 1) * 4, static_cast<std::uint32_t>(state.AlarmLow[c]));
  }
  const bool hundredths = state.DeviceTypeCode == 54;
  for (std::size_t c = 0; c < 4; ++c) {
    const double offset = state.ChannelOffsets[c];
    // Type 54 is scaled by 100 to match the decoder's divisor. The added 0.001 is a tenth of one
    // hundredth step.
    out.U16(73 + c * 2, hundredths ? ScaledOffset(offset + 0.001, 100) : ScaledOffset(offset, 10));
  }
  // Sealing comes last, once every field is in the frame.
  SealRequest(frame);
  return frame;
}

void StartUniversalInputRead(Engine& engine) {
  engine.Accessories().StartRead(engine, AccessorySession::ReadUniversalInputs);
}

}  // namespace tarvin
