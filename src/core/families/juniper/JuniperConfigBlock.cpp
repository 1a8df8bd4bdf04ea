#include "core/families/juniper/JuniperConfigBlock.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/config/ScaledOffset.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ConfigRequest.h"
#include "core/families/juniper/JuniperPane.h"
#include "core/families/juniper/JuniperSettings.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t kReplyLength = 79;
// The last field ends at byte 55, and five more bytes complete the frame.
constexpr std::size_t kWriteLength = 61;

}  // namespace

ConfigReadResult DecodeJuniperConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  if (reply.size() != kReplyLength) {
    return ConfigReadResult::Reject(
        "An error occured when reading configuration from the logger. Please try again.", MessageStyle::Box);
  }
  const ByteReader in(reply);
  DecodeNameAndType(in, state);
  in.Text(41, 6, state.ModelText.data());
  in.Text(47, 5, state.FirmwareText.data());
  state.SamplingInterval = in.U8(52);
  state.LogInterval = in.U32(53);
  state.LogCount = in.U32(57);
  state.LogCapacity = in.U32(61);
  state.ChannelOffsets[0] = ScaledS16(in, 65, 10.0f);
  JuniperSettings::Of(state).FireRate = in.U8(67);
  state.TemperatureUnit = in.U8(68);
  state.StartMode = in.U8(69);
  state.StartParameter = in.U32(70);
  return ConfigReadResult::Refresh(JuniperSetupPane);
}

std::vector<std::uint8_t> JuniperConfigWrite(const LoggerState& state) {
  std::vector<std::uint8_t> frame = NewConfigWrite(state, kWriteLength);
  ByteWriter out(frame);
  const std::uint16_t offset = ScaledOffset(state.ChannelOffsets[0], 10.0);
  out.Bytes(16, state.LoggerName.data(), 24);
  out.U8(40, state.SamplingInterval);
  out.U32(41, state.LogInterval);
  out.U16(45, offset);
  out.U8(47, JuniperSettings::Of(state).FireRate);
  out.U8(48, state.TemperatureUnit);
  out.U16(49, offset);
  out.U8(51, state.StartMode);
  out.U32(52, state.StartParameter);
  SealRequest(frame);
  return frame;
}

}  // namespace tarvin
