/*
 * Decodes the three lengths of Cedar-Octo configuration reply and builds the configuration write.
 * For a reply the length alone picks the Layout that Decode follows; for a write the device type
 * in the state picks the frame length and its fields. A reply of any other length is refused
 * before the state is touched.
 */
#include "core/families/cedar_octo/CedarOctoConfigBlock.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/config/ScaledOffset.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ConfigRequest.h"
#include "core/families/cedar_octo/CedarOctoPane.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t kNameField = 16;

// Where the fields of each reply length sit; 0 for none.
struct Layout {
  std::size_t unit;
  // The log interval, log count and log capacity follow this byte directly, at +1, +5 and +9.
  std::size_t sampling;
  std::size_t offsets;
  std::size_t names;
};

constexpr Layout kReply121{0, 54, 100, 0};
constexpr Layout kReply217{0, 54, 68, 84};
// The unit byte at 54 puts each later field one byte further on than in the 217-byte reply.
constexpr Layout kReply218{54, 55, 69, 85};

void Decode(const ByteReader& in, const Layout& layout, LoggerState& state) {
  DecodeNameAndType(in, state);
  in.Text(41, 8, state.ModelText.data());
  in.Text(49, 5, state.FirmwareText.data());
  // When the reply has no unit byte, the state keeps the unit it had; the same goes for the names
  // below.
  if (layout.unit != 0) state.TemperatureUnit = in.U8(layout.unit);
  state.SamplingInterval = in.U8(layout.sampling);
  state.LogInterval = in.U32(layout.sampling + 1);
  state.LogCount = in.U32(layout.sampling + 5);
  state.LogCapacity = in.U32(layout.sampling + 9);
  // In the 218-byte layout the third channel, c = 2, has its offset at 69 + 4 = 73 and its name at
  // 85 + 32 = 117. Offsets travel in tenths, so a raw 25 becomes 2.5.
  for (std::size_t c = 0; c < MaxChannels; ++c) state.ChannelOffsets[c] = ScaledS16(in, layout.offsets + 2 * c, 10.0f);
  if (layout.names != 0) {
    for (std::size_t c = 0; c < MaxChannels; ++c)
      state.ChannelNames[c] = ReadChannelName(in, layout.names + kNameField * c);
  }
}

void WriteOffsets(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, const LoggerState& state) {
  for (std::size_t c = 0; c < MaxChannels; ++c) out.U16(pos + 2 * c, ScaledOffset(state.ChannelOffsets[c], 10.0));
}

}  // namespace

ConfigReadResult DecodeCedarOctoConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  const ByteReader in(reply);
  switch (reply.size()) {
    case 121: Decode(in, kReply121, state); break;
    case 217: Decode(in, kReply217, state); break;
    case 218: Decode(in, kReply218, state); break;
    default: return ConfigReadResult::Reject("Failed, please try again.", MessageStyle::Dialog);
  }
  return ConfigReadResult::Refresh(CedarOctoSetupPane);
}

std::vector<std::uint8_t> CedarOctoConfigWrite(const LoggerState& state, const LocalTime& now) {
  const unsigned type = state.DeviceTypeCode;
  const bool fixedLimits = IsTypeOf(type, {80, 112});
  const bool withUnit = type == 81;
  std::vector<std::uint8_t> frame = NewConfigWrite(state, fixedLimits ? 106 : withUnit ? 203 : 202);
  ByteWriter out(frame);
  WriteTimeNameType(out, state, now);
  // The unit byte at 48 moves the fields after it by one. Type 81 is not among the fixed-limit
  // types, so that branch can use positions without s.
  const std::size_t s = withUnit ? 1 : 0;
  if (withUnit) out.U8(48, state.TemperatureUnit);
  out.U8(48 + s, state.SamplingInterval);
  out.U32(49 + s, state.LogInterval);
  if (fixedLimits) {
    // These loggers take fixed limits: channel 2 has an upper limit of 0.
    for (std::size_t c = 0; c < MaxChannels; ++c) {
      out.U16(53 + 4 * c, c == 1 ? 0 : 100);
      out.U16(55 + 4 * c, 0);
    }
    WriteOffsets(out, 85, state);
  } else {
    WriteOffsets(out, 53 + s, state);
    for (std::size_t c = 0; c < MaxChannels; ++c) WriteChannelName(out, 69 + s + kNameField * c, state.ChannelNames[c]);
  }
  SealRequest(frame);
  return frame;
}

}  // namespace tarvin
