/*
 * Translates between LoggerState and the Cedar-Duo configuration frames in both directions. The
 * reply and the write hold many of the same fields at different positions, so a position from the
 * decoder cannot be reused in the writer: the sampling interval is byte 49 of the reply but byte
 * 48 of the write.
 */
#include "core/families/cedar_duo/CedarDuoConfigBlock.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ConfigRequest.h"
#include "core/families/cedar_duo/CedarDuoPane.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// The second channel name starts at 94 and fills 16 bytes, so its last byte is 94 + 16 - 1 = 109.
constexpr std::size_t kLastPosition = 109;
constexpr std::size_t kWriteLength = 106;

}  // namespace

ConfigReadResult DecodeCedarDuoConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  // The block has no length of its own; one too short for its fields is refused.
  if (reply.size() <= kLastPosition) return ConfigReadResult::Reject("COMM error!", MessageStyle::Box);
  const ByteReader in(reply);
  DecodeNameAndType(in, state);
  in.Text(41, 8, state.ModelText.data());
  state.SamplingInterval = in.U8(49);
  DecodeStorageOffsetsUnit(in, 50, 10, state);
  state.StartMode = in.U8(69);
  state.StartParameter = in.U32(70);
  state.ChannelNames[0] = ReadChannelName(in, 78);
  state.ChannelNames[1] = ReadChannelName(in, 94);
  return ConfigReadResult::Refresh(CedarDuoSetupPane);
}

std::vector<std::uint8_t> CedarDuoConfigWrite(const LoggerState& state) {
  std::vector<std::uint8_t> frame = NewConfigWrite(state, kWriteLength);
  ByteWriter out(frame);
  // These two copies take a fixed 8 and 24 bytes whatever the text length, so both buffers must be
  // at least that large.
  out.Bytes(16, state.ModelText.data(), 8);
  out.Bytes(24, state.LoggerName.data(), 24);
  out.U8(48, state.SamplingInterval);
  WriteIntervalOffsetsUnit(out, 49, state);
  out.U8(60, state.StartMode);
  out.U32(61, state.StartParameter);
  out.U8(65, static_cast<std::uint32_t>(state.AlarmHigh[0]));
  out.U8(66, static_cast<std::uint32_t>(state.AlarmLow[0]));
  out.U8(67, static_cast<std::uint32_t>(state.AlarmHigh[1]));
  out.U8(68, static_cast<std::uint32_t>(state.AlarmLow[1]));
  WriteChannelName(out, 69, state.ChannelNames[0]);
  WriteChannelName(out, 85, state.ChannelNames[1]);
  // Sealing comes last so that it covers the fields written above.
  SealRequest(frame);
  return frame;
}

}  // namespace tarvin
