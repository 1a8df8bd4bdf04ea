/*
 * Builds the GSM requests and decodes the read reply: an alarm interval and three phone numbers in
 * fields of 20 bytes. Empty numbers keep their field, so a number's place in the list survives a
 * write and a read.
 */
#include "core/accessory/GsmExchange.h"

#include <algorithm>

#include "core/accessory/AccessoryFrames.h"

namespace tarvin {
namespace {

constexpr std::size_t WriteBodyLength = 64;  // flag, interval, count, three numbers
// The numbers fill 19 to 78, and five closing bytes make 84.
constexpr std::size_t ReadReplyLength = 84;
constexpr std::size_t ReplyIntervalAt = 16;
constexpr std::size_t ReplyNumbersAt = 19;

}  // namespace

std::size_t GsmNumberCount(const GsmSettings& settings) {
  return static_cast<std::size_t>(
      std::count_if(settings.numbers.begin(), settings.numbers.end(), [](const std::string& n) { return !n.empty(); }));
}

std::vector<std::uint8_t> GsmReadRequest(const LoggerState& state) {
  const std::uint8_t body[] = {0x01};
  return AccessoryRequest(state, GsmCode::Read, body);
}

std::vector<std::uint8_t> GsmWriteRequest(const LoggerState& state, const GsmSettings& settings) {
  std::vector<std::uint8_t> body(WriteBodyLength, 0);
  ByteWriter out(body);
  out.U8(0, 0x01);
  // An interval of 30 is sent as 60, while 90 passes unchanged; the caller's settings are not
  // altered.
  out.U16(1, std::max(settings.intervalSeconds, GsmShortestInterval));
  // Counts filled numbers, not the last used place: with only the first and third given it is 2.
  out.U8(3, static_cast<std::uint32_t>(GsmNumberCount(settings)));
  for (std::size_t i = 0; i < settings.numbers.size(); ++i) {
    WriteTextField(out, 4 + i * GsmNumberWidth, GsmNumberWidth, settings.numbers[i]);
  }
  return AccessoryRequest(state, GsmCode::Write, body);
}

std::optional<GsmSettings> DecodeGsmReadReply(std::span<const std::uint8_t> reply) {
  if (!IsUsableReply(reply, GsmCode::ReadReply, ReadReplyLength, true)) return std::nullopt;
  const ByteReader in(reply);
  GsmSettings settings;
  settings.intervalSeconds = in.U16(ReplyIntervalAt);
  for (std::size_t i = 0; i < settings.numbers.size(); ++i) {
    settings.numbers[i] = ReadTextField(in, ReplyNumbersAt + i * GsmNumberWidth, GsmNumberWidth);
  }
  return settings;
}

}  // namespace tarvin
