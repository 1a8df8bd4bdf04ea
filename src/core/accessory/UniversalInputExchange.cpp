#include "core/accessory/UniversalInputExchange.h"

#include <algorithm>
#include <string>

#include "core/accessory/AccessoryFrames.h"
#include "core/accessory/AccessoryText.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t UnitsAt = 16;
constexpr std::size_t WriteBlocksAt = 28;
constexpr std::size_t WriteBlockLength = 12;
// One leading byte, four units of 3 bytes and four blocks of 12 bytes: 1 + 12 + 48 = 61.
constexpr std::size_t WriteBodyLength = 61;  // positions 15..75
constexpr std::size_t ReplyLength = 81;
constexpr std::size_t ReplyInputTypesAt = 28;
constexpr std::size_t ReplyThermocouplesAt = 32;
constexpr std::size_t ReplyMeasuresAt = 36;
constexpr std::size_t ReplyDisplaysAt = 52;
constexpr std::int32_t ReplyScale = 1000;

}  // namespace

std::vector<std::uint8_t> UniversalInputReadRequest(const LoggerState& state) {
  return AccessoryRequest(state, UniversalInputCode::Read);
}

std::vector<std::uint8_t> UniversalInputWriteRequest(const LoggerState& state, const UniversalInputs& inputs) {
  std::vector<std::uint8_t> body(WriteBodyLength, 0);
  ByteWriter out(body);
  out.U8(0, 0x01);
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const UniversalInput& input = inputs[i];
    // The body starts at frame position 15, so 15 is taken off each position: the second unit goes
    // to 16 - 15 + 3 = 4.
    WriteTextField(out, UnitsAt - 15 + i * UnitSymbolWidth, UnitSymbolWidth, input.unit);
    const std::size_t at = WriteBlocksAt - 15 + i * WriteBlockLength;
    out.U8(at, input.inputType);
    out.U8(at + 1, input.thermocoupleType);
    out.U16(at + 2, static_cast<std::uint32_t>(input.measureLow));
    out.U16(at + 4, static_cast<std::uint32_t>(input.measureHigh));
    out.U16(at + 6, static_cast<std::uint32_t>(input.displayLow));
    // The upper display value takes four bytes where the other three take two, which fills the
    // block to 12.
    out.S32(at + 8, input.displayHigh);
  }
  return AccessoryRequest(state, UniversalInputCode::Write, body);
}

std::optional<UniversalInputs> DecodeUniversalInputReply(std::span<const std::uint8_t> reply) {
  // ByteReader returns zeros past the end, so without this check a short reply would pass for
  // inputs set to zero.
  if (!IsUsableReply(reply, UniversalInputCode::ReadReply, ReplyLength, false)) return std::nullopt;
  const ByteReader in(reply);
  UniversalInputs inputs;
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    UniversalInput& input = inputs[i];
    input.unit = ReadTextField(in, UnitsAt + i * UnitSymbolWidth, UnitSymbolWidth);
    input.inputType = in.U8(ReplyInputTypesAt + i);
    input.thermocoupleType = in.U8(ReplyThermocouplesAt + i);
    // Integer division drops the fraction towards zero: 1999 becomes 1 and -1500 becomes -1.
    input.measureLow = in.S16(ReplyMeasuresAt + i * 4) / ReplyScale;
    input.measureHigh = in.S16(ReplyMeasuresAt + i * 4 + 2) / ReplyScale;
    input.displayLow = in.S16(ReplyDisplaysAt + i * 6) / ReplyScale;
    // Each display pair is a 2-byte low and a 4-byte high value, hence the stride of 6 and the
    // offset of 2.
    input.displayHigh = in.S32(ReplyDisplaysAt + i * 6 + 2) / ReplyScale;
  }
  return inputs;
}

std::size_t UniversalInputChannels(const LoggerState& state) {
  return std::min<std::size_t>(state.ChannelCount, std::tuple_size_v<UniversalInputs>);
}

Result<void> CheckUniversalUnits(const UniversalInputs& inputs) {
  for (std::size_t c = 0; c < inputs.size(); ++c) {
    const Result<void> checked = CheckAccessoryText("The unit symbol of channel " + std::to_string(c + 1), inputs[c].unit);
    if (!checked) return checked;
  }
  return {};
}

void ApplyUniversalUnits(LoggerState& state, const UniversalInputs& inputs) {
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string unit = inputs[i].unit.substr(0, UnitSymbolWidth);
    state.UnitText[i] = unit;
    state.UnitLabel[i] = unit;
  }
}

}  // namespace tarvin
