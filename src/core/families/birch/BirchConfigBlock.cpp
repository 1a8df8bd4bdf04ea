/*
 * Decodes the configuration reply of a Birch logger and builds its write frame. The reply length
 * alone selects the Birch block, whose pane refresh is paired with a further read of the channels
 * through the accessory session; a 100-byte reply is tried as a Gas block instead.
 */
#include "core/families/birch/BirchConfigBlock.h"

#include "core/accessory/AccessorySession.h"
#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ConfigRequest.h"
#include "core/config/LongConfigBlock.h"
#include "core/families/birch/BirchPane.h"
#include "core/families/gas/GasConfigBlock.h"
#include "core/families/gas/GasPane.h"
#include "core/session/Engine.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t kBirchReply = 98;
constexpr std::size_t kGasReply = 100;
constexpr std::size_t kBirchWrite = 84;

void DecodeBirchBlock(const ByteReader& in, LoggerState& state) {
  DecodeNameAndType(in, state);
  DecodeLongBlockSettings(in, state, 0);
  state.LastModeSent = in.U8(52);
  DecodeLongBlockLimits(in, 77, state);
  // Tenths of the channel unit, kept unscaled.
  state.ChannelOffsets[0] = in.S16(89);
  state.ChannelOffsets[1] = in.S16(91);
}

}  // namespace

ConfigReadResult DecodeBirchConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  const ByteReader in(reply);
  if (reply.size() == kBirchReply) {
    DecodeBirchBlock(in, state);
    return ConfigReadResult::Refresh(BirchSetupPane, StartBirchChannelRead);
  }
  // Length alone isn't enough here: when DecodeGasLayout100 returns false, the reply is rejected
  // like one of a wrong length.
  if (reply.size() == kGasReply && DecodeGasLayout100(in, state)) return ConfigReadResult::Refresh(GasSetupPane);
  return ConfigReadResult::Reject("ERROR003: Failed, please try again.", MessageStyle::Dialog);
}

std::vector<std::uint8_t> BirchConfigWrite(const LoggerState& state, const LocalTime& now) {
  std::vector<std::uint8_t> frame = NewConfigWrite(state, kBirchWrite);
  ByteWriter out(frame);
  WriteTimeNameType(out, state, now);
  WriteLongBlockSettings(out, state, 0);
  // From here on, fields sit 14 bytes earlier than in the reply: limits 63 against 77, offsets 75
  // and 77 against 89 and 91.
  WriteLongBlockLimits(out, 63, state);
  // Offsets are already in tenths, so they go out unscaled. A -5 becomes 65531 in 16 bits, which
  // S16 reads back as -5.
  out.U16(75, static_cast<std::uint32_t>(TruncatedWhole(state.ChannelOffsets[0])));
  out.U16(77, static_cast<std::uint32_t>(TruncatedWhole(state.ChannelOffsets[1])));
  SealRequest(frame);
  return frame;
}

void StartBirchChannelRead(Engine& engine) {
  engine.Accessories().StartRead(engine, AccessorySession::ReadBirchChannels);
}

}  // namespace tarvin
