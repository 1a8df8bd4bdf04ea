#include "core/families/spruce/SpruceConfigBlock.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ConfigRequest.h"
#include "core/config/ConfigSession.h"
#include "core/families/spruce/SprucePane.h"
#include "core/link/Requests.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t kSpruceBReply = 76;
// The start parameter fills bytes 67 to 70, so a reply needs at least 71 bytes to be decoded.
constexpr std::size_t kLastPosition = 70;
constexpr std::size_t kRefreshReply = 25;
constexpr std::size_t kWriteLength = 65;

void DecodeBlock(const ByteReader& in, LoggerState& state) {
  DecodeNameAndType(in, state);
  in.Text(41, 6, state.ModelText.data());
  // Device type 13 passes 8 and the others 6, the same two sizes the stream records have.
  DecodeStorageOffsetsUnit(in, 47, state.DeviceTypeCode == 13 ? 8 : 6, state);
  state.StartMode = in.U8(66);
  state.StartParameter = in.U32(67);
}

}  // namespace

ConfigReadResult DecodeSpruceConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  const bool spruceB = state.LoggerFamily == Family::SpruceB;
  // SpruceB names one length; a Spruce reply too short for the block is refused the same way.
  if ((spruceB && reply.size() != kSpruceBReply) || reply.size() <= kLastPosition) {
    return ConfigReadResult::Reject("Communication error, code 01.", MessageStyle::Box);
  }
  DecodeBlock(ByteReader(reply), state);
  return ConfigReadResult::Refresh(SpruceSetupPane, spruceB ? nullptr : ReadSpruceRefreshInterval);
}

void ReadSpruceRefreshInterval(Engine& engine) {
  BuildRefreshIntervalReadRequest(engine.State());
  SendFollowUpRead(engine);
}

ConfigReadResult DecodeSpruceRefreshIntervalReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  if (reply.size() != kRefreshReply || reply[15] != 1) return ConfigReadResult::Ignore();
  state.SamplingInterval = reply[16];
  return ConfigReadResult::Refresh(SpruceSetupPane);
}

std::vector<std::uint8_t> SpruceConfigWrite(const LoggerState& state) {
  std::vector<std::uint8_t> frame = NewConfigWrite(state, kWriteLength);
  ByteWriter out(frame);
  out.Bytes(16, state.LoggerName.data(), 24);
  WriteIntervalOffsetsUnit(out, 40, state);
  // Each limit gets a single byte, high before low for each channel.
  out.U8(51, static_cast<std::uint32_t>(state.AlarmHigh[0]));
  out.U8(52, static_cast<std::uint32_t>(state.AlarmLow[0]));
  out.U8(53, static_cast<std::uint32_t>(state.AlarmHigh[1]));
  out.U8(54, static_cast<std::uint32_t>(state.AlarmLow[1]));
  out.U8(55, state.StartMode);
  out.U32(56, state.StartParameter);
  // Sealing closes the frame, so every field has to be in place before it.
  SealRequest(frame);
  return frame;
}

}  // namespace tarvin
