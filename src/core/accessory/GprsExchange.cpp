/*
 * Builds the GPRS requests and decodes the read reply in either of two layouts. Both hold address,
 * port and access point name in the same order and differ only in field widths, so one table of
 * widths drives the writing and the reading.
 */
#include "core/accessory/GprsExchange.h"

#include "core/accessory/AccessoryFrames.h"

namespace tarvin {
namespace {

constexpr std::size_t ShortReplyLength = 72;
constexpr std::size_t LongReplyLength = 85;
constexpr std::size_t ReplyFieldsAt = 16;

}  // namespace

GprsFieldWidths GprsWidths(GprsLayout layout) {
  return layout == GprsLayout::Long ? GprsFieldWidths{32, 4, 28} : GprsFieldWidths{15, 4, 32};
}

std::vector<std::uint8_t> GprsReadRequest(const LoggerState& state) { return AccessoryRequest(state, GprsCode::Read); }

std::vector<std::uint8_t> GprsWriteRequest(const LoggerState& state, const GprsSettings& settings, GprsLayout layout) {
  const GprsFieldWidths w = GprsWidths(layout);
  // One leading byte plus the fields: 1 + 15 + 4 + 32 = 52 in the short layout, 65 in the long
  // one; the frame adds 20.
  std::vector<std::uint8_t> body(1 + w.ip + w.port + w.apn, 0);
  ByteWriter out(body);
  out.U8(0, 0x01);
  WriteTextField(out, 1, w.ip, settings.ip);
  WriteTextField(out, 1 + w.ip, w.port, settings.port);
  WriteTextField(out, 1 + w.ip + w.port, w.apn, settings.apn);
  return AccessoryRequest(state, GprsCode::Write, body);
}

std::optional<GprsReadResult> DecodeGprsReadReply(std::span<const std::uint8_t> reply) {
  if (!IsUsableReply(reply, GprsCode::ReadReply, ShortReplyLength, true)) return std::nullopt;
  GprsReadResult result;
  // Length alone tells the layouts apart, and only an exact 85 selects the long one; a reply of 84
  // or 86 bytes is read as short.
  result.layout = reply.size() == LongReplyLength ? GprsLayout::Long : GprsLayout::Short;
  const GprsFieldWidths w = GprsWidths(result.layout);
  const ByteReader in(reply);
  result.settings.ip = ReadTextField(in, ReplyFieldsAt, w.ip);
  result.settings.port = ReadTextField(in, ReplyFieldsAt + w.ip, w.port);
  result.settings.apn = ReadTextField(in, ReplyFieldsAt + w.ip + w.port, w.apn);
  return result;
}

}  // namespace tarvin
