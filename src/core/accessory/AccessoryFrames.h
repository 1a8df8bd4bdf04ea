#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"

namespace tarvin {

struct LoggerState;

// A request frame to the logger in view, sealed, from a filled payload:
// `body` holds the bytes from position 15 on.
std::vector<std::uint8_t> AccessoryRequest(const LoggerState& state, std::uint8_t code,
                                           std::span<const std::uint8_t> body = {});

// A text field of a frame: the bytes as typed, cut at the field width and
// padded with zero bytes.
void WriteTextField(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, std::size_t width, const std::string& text);
// A text field as the logger sends it: up to its first zero byte.
std::string ReadTextField(const ByteReader& in, std::size_t pos, std::size_t width);

// A reply whose fields a decoder may read: at least `length` bytes, the
// expected code, and status byte 1 when `withStatus`.
bool IsUsableReply(std::span<const std::uint8_t> reply, std::uint8_t code, std::size_t length, bool withStatus);

}  // namespace tarvin
