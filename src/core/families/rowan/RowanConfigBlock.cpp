#include "core/families/rowan/RowanConfigBlock.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ConfigRequest.h"
#include "core/families/rowan/RowanPane.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t kReplyLength = 71;
constexpr std::size_t kWriteLength = 56;

}  // namespace

ConfigReadResult DecodeRowanConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  if (reply.size() != kReplyLength) {
    return ConfigReadResult::Reject("Communication errorr, code 05.", MessageStyle::Box);
  }
  const ByteReader in(reply);
  DecodeNameAndType(in, state);
  in.Text(41, 6, state.ModelText.data());
  state.LogInterval = in.U32(47);
  state.LogCount = in.U32(51);
  state.LogCapacity = static_cast<std::uint32_t>(in.S32(55) / 10);
  state.ChannelOffsets[0] = ScaledS16(in, 59, 10.0f);
  return ConfigReadResult::Refresh(RowanSetupPane);
}

std::vector<std::uint8_t> RowanConfigWrite(LoggerState& state) {
  // Set before the frame is filled, because the unit written below comes from the state.
  state.TemperatureUnit = 1;
  std::vector<std::uint8_t> frame = NewConfigWrite(state, kWriteLength);
  ByteWriter out(frame);
  out.Bytes(16, state.LoggerName.data(), 24);
  WriteIntervalOffsetsUnit(out, 40, state);
  SealRequest(frame);
  return frame;
}

}  // namespace tarvin
