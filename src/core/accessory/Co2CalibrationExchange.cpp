#include "core/accessory/Co2CalibrationExchange.h"

#include "core/accessory/AccessoryFrames.h"

namespace tarvin {
namespace {

constexpr std::size_t WriteBodyLength = 19;  // positions 15..33
constexpr std::size_t ValueAt = 31;
// The value fills positions 31 and 32, and five closing bytes bring the minimum to 38.
constexpr std::size_t ReadReplyLength = ValueAt + 2 + 5;

}  // namespace

std::string Co2CalibrationProblem(std::int64_t ppm) {
  if (ppm >= Co2CalibrationLowestPpm && ppm <= Co2CalibrationHighestPpm) return {};
  return "The calibration value must be from " + std::to_string(Co2CalibrationLowestPpm) + " to " +
         std::to_string(Co2CalibrationHighestPpm) + " ppm, the range of the logger's CO2 sensor.";
}

std::vector<std::uint8_t> Co2CalibrationReadRequest(const LoggerState& state) {
  const std::uint8_t body[] = {0x01};
  return AccessoryRequest(state, Co2CalibrationCode::Read, body);
}

std::vector<std::uint8_t> Co2CalibrationWriteRequest(const LoggerState& state, std::uint16_t value) {
  std::vector<std::uint8_t> body(WriteBodyLength, 0);
  ByteWriter out(body);
  out.U8(0, 0x01);
  out.U8(30 - 15, 0x01);
  out.U16(ValueAt - 15, value);
  return AccessoryRequest(state, Co2CalibrationCode::Write, body);
}

std::optional<std::uint16_t> DecodeCo2CalibrationReply(std::span<const std::uint8_t> reply) {
  // The status byte is not checked for this reply, only its code and length.
  if (!IsUsableReply(reply, Co2CalibrationCode::ReadReply, ReadReplyLength, false)) return std::nullopt;
  return ByteReader(reply).U16(ValueAt);
}

}  // namespace tarvin
