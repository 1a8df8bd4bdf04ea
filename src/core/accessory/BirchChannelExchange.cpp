#include "core/accessory/BirchChannelExchange.h"

#include <cmath>
#include <limits>

#include "core/accessory/AccessoryFrames.h"
#include "core/accessory/AccessoryText.h"
#include "core/accessory/SegmentFont.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t UnitWidth = 3;
constexpr std::size_t WriteBodyLength = 46;  // positions 15..60
// The last field, the multiplier, takes positions 46 to 49; five more bytes complete the frame.
constexpr std::size_t ReplyLength = 55;
constexpr float MultiplierScale = 10000.0f;

// Frame positions of the write.
constexpr std::size_t WriteSegmentsAt = 16;
// Each current input takes ten bytes, two single bytes and two 32-bit values: 27 to 36, then 37 to
// 46, which puts the work mode at 47.
constexpr std::array<std::size_t, 2> WriteCurrentsAt{27, 37};
constexpr std::size_t WriteWorkModeAt = 47;
constexpr std::size_t WriteUnitsAt = 48;
constexpr std::size_t WriteMultiplierAt = 57;

// Frame positions of the read reply.
constexpr std::array<std::size_t, 2> ReplyCurrentsAt{16, 26};
constexpr std::size_t ReplyWorkModeAt = 36;
constexpr std::size_t ReplyUnitsAt = 37;
constexpr std::size_t ReplyMultiplierAt = 46;

// Drops digits beyond the fourth decimal: 1.25 gives 12500, and 0.00005 gives 0. NaN becomes 0,
// and values outside the 32-bit range, infinities included, are clamped first, because converting
// such a float to an integer is undefined.
std::int32_t ScaledMultiplier(float multiplier) {
  const float product = std::trunc(multiplier * MultiplierScale);
  if (std::isnan(product)) return 0;
  constexpr float lowest = static_cast<float>(std::numeric_limits<std::int32_t>::min());
  constexpr float highest = 2147483520.0f;  // the largest float below 2^31
  if (product <= lowest) return std::numeric_limits<std::int32_t>::min();
  if (product >= highest) return static_cast<std::int32_t>(highest);
  return static_cast<std::int32_t>(product);
}

}  // namespace

std::vector<std::uint8_t> BirchChannelReadRequest(const LoggerState& state) {
  return AccessoryRequest(state, BirchChannelCode::Read);
}

std::vector<std::uint8_t> BirchChannelWriteRequest(const LoggerState& state, const BirchChannelSetup& setup,
                                                   const BirchUnits& units) {
  std::vector<std::uint8_t> body(WriteBodyLength, 0);
  ByteWriter out(body);
  // Turns a frame position into a body index, as the body starts at position 15: the first current
  // input at 27 lands at index 12.
  const auto at = [](std::size_t framePosition) { return framePosition - 15; };
  out.U8(0, 0x01);
  // Only the first two units are sent as segments; all three follow as text further on.
  out.Bytes(at(WriteSegmentsAt), UnitSegmentBytes(units[0], units[1]));
  for (std::size_t c = 0; c < setup.currents.size(); ++c) {
    const BirchCurrentInput& input = setup.currents[c];
    const std::size_t base = at(WriteCurrentsAt[c]);
    out.U8(base, input.currentLow);
    out.U8(base + 1, input.currentHigh);
    out.S32(base + 2, input.displayLow);
    out.S32(base + 6, input.displayHigh);
  }
  out.U8(at(WriteWorkModeAt), setup.workMode);
  // The units start at 48, 51 and 54 and end just before the multiplier at 57.
  for (std::size_t u = 0; u < units.size(); ++u) WriteTextField(out, at(WriteUnitsAt) + u * UnitWidth, UnitWidth, units[u]);
  out.S32(at(WriteMultiplierAt), ScaledMultiplier(setup.multiplier));
  return AccessoryRequest(state, BirchChannelCode::Write, body);
}

std::optional<BirchChannelRead> DecodeBirchChannelReply(std::span<const std::uint8_t> reply) {
  if (!IsUsableReply(reply, BirchChannelCode::ReadReply, ReplyLength, true)) return std::nullopt;
  const ByteReader in(reply);
  BirchChannelRead read;
  for (std::size_t c = 0; c < read.setup.currents.size(); ++c) {
    BirchCurrentInput& input = read.setup.currents[c];
    const std::size_t base = ReplyCurrentsAt[c];
    input.currentLow = in.U8(base);
    input.currentHigh = in.U8(base + 1);
    input.displayLow = in.S16(base + 2);
    input.displayHigh = in.S16(base + 6);
  }
  read.setup.workMode = in.U8(ReplyWorkModeAt);
  for (std::size_t u = 0; u < read.units.size(); ++u) read.units[u] = ReadTextField(in, ReplyUnitsAt + u * UnitWidth, UnitWidth);
  // Reverses the scaling of the write: 12500 becomes 1.25.
  read.setup.multiplier = static_cast<float>(in.S32(ReplyMultiplierAt)) / MultiplierScale;
  return read;
}

Result<void> CheckBirchUnits(const BirchUnits& units) {
  for (const std::string& unit : units) {
    if (unit.size() > UnitWidth) return Failure{"Error: The UNIT SYMBOL must be no more than 3 characters."};
    if (Result<void> checked = CheckAccessoryText("The unit symbol", unit); !checked) return checked;
  }
  return {};
}

void StoreBirchChannels(LoggerState& state, const BirchChannelSetup& setup, const BirchUnits& units) {
  state.BirchChannels = setup;
  // Cut to the field width here as well, so the stored text matches what fits in a frame.
  for (std::size_t u = 0; u < units.size(); ++u) state.UserUnitTexts[u] = units[u].substr(0, UnitWidth);
  // Bounded by both limits, so a channel count above MaxChannels cannot run past the slots. Only
  // channels of the three user kinds are refreshed, after the new texts are in place.
  for (std::size_t slot = 0; slot < state.ChannelCount && slot < MaxChannels; ++slot) {
    const std::uint8_t kind = state.ChannelKinds[slot];
    if (kind >= KindUser1 && kind <= KindUser3) SetChannelUnits(state, kind, slot);
  }
}

}  // namespace tarvin
