/*
 * Shared building blocks of the accessory exchanges: one function wraps a body into a sealed
 * request, two convert fixed-width text, and one checks a reply before its fields are read.
 */
#include "core/accessory/AccessoryFrames.h"

#include <algorithm>

#include "core/config/ConfigRequest.h"
#include "core/link/Frame.h"

namespace tarvin {

std::vector<std::uint8_t> AccessoryRequest(const LoggerState& state, std::uint8_t code,
                                           std::span<const std::uint8_t> body) {
  std::vector<std::uint8_t> frame = NewRequest(state, code, EmptyFrameLength + body.size());
  // The body starts at the status position, 15, and must be in place before the frame is sealed.
  std::copy(body.begin(), body.end(), frame.begin() + StatusOffset);
  SealRequest(frame);
  return frame;
}

void WriteTextField(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, std::size_t width, const std::string& text) {
  // In a field of width 4, "12" becomes '1', '2', 0, 0; a text that fills the field gets no
  // closing zero.
  for (std::size_t i = 0; i < width; ++i) out.U8(pos + i, i < text.size() ? static_cast<std::uint8_t>(text[i]) : 0);
}

std::string ReadTextField(const ByteReader& in, std::size_t pos, std::size_t width) {
  std::string text;
  for (std::size_t i = 0; i < width; ++i) {
    const std::uint8_t byte = in.U8(pos + i);
    if (byte == 0) break;
    text += static_cast<char>(byte);
  }
  return text;
}

bool IsUsableReply(std::span<const std::uint8_t> reply, std::uint8_t code, std::size_t length, bool withStatus) {
  // The sizes are tested before the indexing, so a small `length` cannot lead to a read past the
  // end.
  if (reply.size() < length || reply.size() <= StatusOffset || reply[CodeOffset] != code) return false;
  return !withStatus || reply[StatusOffset] == 1;
}

}  // namespace tarvin
