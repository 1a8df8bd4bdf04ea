#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"

namespace tarvin {

// A string stored as its length then its bytes: one length byte below 255;
// else 0xFF and a 16-bit length below 65534; else 0xFF, 0xFFFF and a 32-bit
// length.
void WriteLengthPrefixed(ByteWriter<std::string>& out, std::string_view text);

// The bytes of the next length-prefixed string, viewing into the reader's
// buffer; nothing when the buffer ends first.
std::optional<std::string_view> ReadLengthPrefixed(ByteReader& in);

}  // namespace tarvin
