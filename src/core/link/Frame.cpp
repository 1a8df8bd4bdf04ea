/*
 * Builds request frames and verifies the check byte of received ones; both directions use
 * FrameChecksum, so they cover the same bytes.
 */
#include "core/link/Frame.h"

#include <algorithm>
#include <cstring>

#include "core/state/LoggerState.h"

namespace tarvin {

std::uint8_t FrameChecksum(const std::uint8_t* frame, std::size_t n) {
  if (n < 10) return 0;
  const std::uint8_t* at = frame + SerialOffset;
  // The guard above keeps this unsigned subtraction from wrapping. An empty frame of 20 bytes
  // leaves 11: ten of serial and one of code.
  std::size_t left = n - 5 - SerialOffset;
  // Eight bytes at a time: every packet of a download of megabytes is checked.
  std::uint64_t wide = 0;
  for (; left >= sizeof wide; left -= sizeof wide, at += sizeof wide) {
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    wide ^= word;
  }
  std::uint8_t check = 0;
  // XOR ignores order, so folding the eight lanes gives the bytewise result whatever the machine's
  // byte order.
  for (unsigned shift = 0; shift < 64; shift += 8) check ^= static_cast<std::uint8_t>(wide >> shift);
  while (left-- > 0) check ^= *at++;
  return check;
}

bool CheckFrame(const std::uint8_t* frame, std::size_t n) {
  if (n > UncheckedFrameLength) return true;
  // Keeps n - 5 inside the frame. With 5 to 9 bytes the checksum is 0, so only a zero byte there
  // passes.
  if (n < 5) return false;
  return FrameChecksum(frame, n) == frame[n - 5];
}

std::size_t BuildFrame(std::span<std::uint8_t> out, std::span<const char, SerialLength> serial, std::uint8_t code,
                       std::span<const std::uint8_t> data) {
  const std::size_t n = EmptyFrameLength + data.size();
  if (out.size() < n) return 0;
  std::copy(FrameHeader.begin(), FrameHeader.end(), out.begin());
  std::transform(serial.begin(), serial.end(), out.begin() + SerialOffset,
                 [](char c) { return static_cast<std::uint8_t>(c); });
  out[CodeOffset] = code;
  std::copy(data.begin(), data.end(), out.begin() + CodeOffset + 1);
  // Must follow the copies above, since it reads serial, code and data back from out.
  out[n - 5] = FrameChecksum(out.data(), n);
  std::copy(FrameTrailer.begin(), FrameTrailer.end(), out.begin() + static_cast<std::ptrdiff_t>(n - 4));
  return n;
}

void BuildRequest(LoggerState& state, std::uint8_t code, std::span<const std::uint8_t> data) {
  state.TxLength = static_cast<std::int32_t>(BuildFrame(state.TxFrame, state.SerialNumber, code, data));
}

}  // namespace tarvin
