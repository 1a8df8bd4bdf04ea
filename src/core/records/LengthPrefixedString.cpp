/*
 * Picks one of three length forms by size when writing and follows the marks back when reading.
 */
#include "core/records/LengthPrefixedString.h"

#include <cstdint>

namespace tarvin {
namespace {
constexpr std::uint8_t LongerMark8 = 0xFF;
constexpr std::uint16_t LongerMark16 = 0xFFFF;
constexpr std::size_t Max8BitLength = 255;    // lengths below this fit in the first byte
constexpr std::size_t Max16BitLength = 65534;  // lengths below this fit in 16 bits
}  // namespace

void WriteLengthPrefixed(ByteWriter<std::string>& out, std::string_view text) {
  const std::size_t length = text.size();
  if (length < Max8BitLength) {
    out.Write(static_cast<std::uint8_t>(length));
  } else if (length < Max16BitLength) {
    // Length 255 is stored as 0xFF and then 255 in 16 bits, because a first byte of 0xFF is taken
    // as the mark.
    out.Write(LongerMark8);
    out.Write(static_cast<std::uint16_t>(length));
  } else {
    out.Write(LongerMark8);
    out.Write(LongerMark16);
    out.Write(static_cast<std::uint32_t>(length));
  }
  out.WriteBytes(text);
}

std::optional<std::string_view> ReadLengthPrefixed(ByteReader& in) {
  std::uint64_t length = in.Read<std::uint8_t>();
  if (length == LongerMark8) {
    length = in.Read<std::uint16_t>();
    if (length == LongerMark16) length = in.Read<std::uint32_t>();
  }
  // Checked before taking, so a cut-off string gives nothing while a stored length of 0 gives an
  // empty view.
  if (!in.ok() || length > in.remaining()) return std::nullopt;
  return in.Take(static_cast<std::size_t>(length));
}

}  // namespace tarvin
