/*
 * Turns an Alder configuration reply into LoggerState fields and builds the write frame from those
 * fields. DecodeAlderConfigReply picks a layout from the reply length, identification length and
 * type, and notes its choice in AlderSettings. AlderConfigWrite consults those notes and the
 * family to decide which optional fields to send, so the replies decoded earlier shape a later
 * write. Decoding may also change LoggerFamily, which affects how later replies are read.
 */
#include "core/families/alder/AlderConfigBlock.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/config/ConfigBlockFields.h"
#include "core/config/ConfigRequest.h"
#include "core/families/alder/AlderPane.h"
#include "core/families/alder/AlderSettings.h"
#include "core/families/rowan/RowanPane.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::string_view kWrongLength = "Communication errorr, code 05.";
constexpr unsigned kRowanType = 22;

// The fields every model block carries from 47 on: SamplingInterval first
// when the block has it, then LogInterval, LogCount, LogCapacity (/ 10), three
// offsets and TemperatureUnit; StartMode and StartParameter after them when
// the block has them.
struct Shape {
  bool sampled = false;
  bool started = false;
};

void DecodeModelFields(const ByteReader& in, LoggerState& state, Shape shape) {
  DecodeNameAndType(in, state);
  in.Text(41, 6, state.ModelText.data());
  std::size_t pos = 47;
  if (shape.sampled) state.SamplingInterval = in.U8(pos++);
  // pos still marks LogInterval afterwards. Interval, count and capacity take 12 bytes, the
  // offsets 6 and the unit 1, so StartMode lies 19 further on: at 66 without a sampling byte, at
  // 67 with one.
  DecodeStorageOffsetsUnit(in, pos, 10, state);
  if (shape.started) {
    state.StartMode = in.U8(pos + 19);
    state.StartParameter = in.U32(pos + 20);
  }
}

void DecodeModel50(const ByteReader& in, LoggerState& state) {
  DecodeNameAndType(in, state);
  in.Text(41, 6, state.ModelText.data());
  state.LogInterval = in.U32(47);
  state.LogCount = in.U32(51);
  // Records of this model are 8 bytes long, so a capacity of 8000 becomes 1000 logs.
  state.LogCapacity = static_cast<std::uint32_t>(in.S32(55) / 8);
  state.TemperatureUnit = 1;
}

// The generic block: family Alder as the 71-byte model block, family AlderB
// with an 8-byte model text and a sampling interval.
void DecodeGeneric(const ByteReader& in, LoggerState& state) {
  if (state.LoggerFamily != Family::AlderB) {
    DecodeModelFields(in, state, Shape{});
    return;
  }
  // The longer text and the sampling byte push LogInterval from 47 to 50, which is why this block
  // has 74 bytes instead of 71.
  DecodeNameAndType(in, state);
  in.Text(41, 8, state.ModelText.data());
  state.SamplingInterval = in.U8(49);
  DecodeStorageOffsetsUnit(in, 50, 10, state);
  AlderSettings::Of(state).SamplingInBlock = 1;
}

ConfigReadResult GenericStep(const ByteReader& in, LoggerState& state, unsigned type) {
  // Cleared before decoding, since DecodeGeneric sets it again for AlderB; clearing it afterwards
  // would drop the sampling byte from the next write.
  AlderSettings::Of(state).SamplingInBlock = 0;
  if (type == kRowanType) {
    DecodeGeneric(in, state);
    return ConfigReadResult::Refresh(RowanSetupPane);
  }
  if (in.Size() == 72) AlderSettings::Of(state).SamplingInBlock = 1;
  DecodeGeneric(in, state);
  return ConfigReadResult::Refresh(AlderSetupPane);
}

ConfigReadResult ModelBlock(const ByteReader& in, LoggerState& state, std::int32_t model, Shape shape) {
  AlderSettings::Of(state).Model = model;
  DecodeModelFields(in, state, shape);
  return ConfigReadResult::Refresh(AlderSetupPane);
}

void BecomeAlderB(LoggerState& state, bool reply100) {
  state.LoggerFamily = Family::AlderB;
  AlderSettings::Of(state).Family6Reply100 = reply100 ? 1 : 0;
}

// Writes the model fields from 40 on and returns the position after them.
std::size_t WriteModelFields(ByteWriter<std::vector<std::uint8_t>>& out, const LoggerState& state, Shape shape) {
  std::size_t pos = 40;
  if (shape.sampled) out.U8(pos++, state.SamplingInterval);
  WriteIntervalOffsetsUnit(out, pos, state);
  // Moves past interval, offsets and unit. With both optional parts the position runs 40, 41, 52,
  // 57; with neither it ends at 51.
  pos += 11;
  if (shape.started) {
    out.U8(pos, state.StartMode);
    out.U32(pos + 1, state.StartParameter);
    pos += 5;
  }
  return pos;
}

Shape WriteShape(const LoggerState& state) {
  switch (AlderSettings::Of(state).Model) {
    case 10: return Shape{true, false};
    case 20:
    case 30: return Shape{false, true};
    case 40: return Shape{true, true};
    default: return Shape{AlderSettings::Of(state).SamplingInBlock != 0, state.LoggerFamily == Family::Alder};
  }
}

}  // namespace

ConfigReadResult DecodeAlderConfigReply(LoggerState& state, std::span<const std::uint8_t> reply) {
  const ByteReader in(reply);
  const std::size_t n = reply.size();
  const unsigned type = state.DeviceTypeCode;
  const bool long47 = state.IdentReplyLength == 47;
  // The exact matches come before the switch because lengths 71, 72 and 100 occur in both. A
  // 100-byte reply of type 13 after a 47-byte identification is model 20 and keeps its family;
  // another 100-byte reply makes the logger AlderB.
  if (n == 72 && long47 && type == 2) return ModelBlock(in, state, 10, Shape{true, false});
  if (n == 100 && long47 && type == 13) return ModelBlock(in, state, 20, Shape{false, true});
  if (n == 71 && long47 && type == 13) {
    // The returned result is dropped: this call is here to set Model to 30, and GenericStep then
    // decodes the block again by the current family.
    ModelBlock(in, state, 30, Shape{});
    return GenericStep(in, state, type);
  }
  if (n == 101 && long47 && type == 13) return ModelBlock(in, state, 40, Shape{true, true});
  if (n == 64 && state.IdentReplyLength == 22 && type == 2) {
    AlderSettings::Of(state).Model = 50;
    DecodeModel50(in, state);
    return ConfigReadResult::Refresh(AlderSetupPane);
  }
  switch (n) {
    case 100:
      BecomeAlderB(state, true);
      DecodeModelFields(in, state, Shape{false, true});
      return ConfigReadResult::Refresh(AlderSetupPane);
    case 74:
      // The family must change first, as DecodeGeneric chooses its layout by it.
      BecomeAlderB(state, false);
      DecodeGeneric(in, state);
      return ConfigReadResult::Refresh(AlderSetupPane);
    case 71:
    case 72: return GenericStep(in, state, type);
    case 76: return ConfigReadResult::Ignore();
    default: return ConfigReadResult::Reject(kWrongLength, MessageStyle::Box);
  }
}

std::vector<std::uint8_t> AlderConfigWrite(const LoggerState& state, const LocalTime& now) {
  if (AlderSettings::Of(state).Model == 50) {
    std::vector<std::uint8_t> frame = NewConfigWrite(state, 32);
    ByteWriter out(frame);
    out.Bytes(16, TimeBlock(now));
    out.U32(23, state.LogInterval);
    SealRequest(frame);
    return frame;
  }
  // Sized for the longest shape first; cut to the fields written.
  std::vector<std::uint8_t> frame = NewConfigWrite(state, 62);
  ByteWriter out(frame);
  out.Bytes(16, state.LoggerName.data(), 24);
  const std::size_t end = WriteModelFields(out, state, WriteShape(state));
  // Cut before sealing, so that SealRequest works on the final length: an end of 57 gives the full
  // 62 bytes, 51 gives 56.
  frame.resize(end + 5);
  SealRequest(frame);
  return frame;
}

}  // namespace tarvin
