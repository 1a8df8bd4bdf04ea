/*
 * Assembles request frames and places them in LoggerState for sending. NewRequest lays down
 * header, serial number and code, the caller fills in its fields, SealRequest adds checksum and
 * trailer, and LoadRequest copies the result. Sealing must come after the last field, since the
 * checksum is computed over the frame as it then stands.
 */
#include "core/config/ConfigRequest.h"

#include <algorithm>

#include "core/base/ByteWriter.h"
#include "core/link/Frame.h"
#include "core/link/Requests.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t kShortestFrame = EmptyFrameLength;

// Keeps the value within two decimal digits: negatives become 0 and 130 becomes 30.
std::uint8_t Bcd(int value) { return ToBcd(value < 0 ? 0 : value % 100); }

}  // namespace

std::array<std::uint8_t, 7> TimeBlock(const LocalTime& time) {
  // The year takes two bytes, century first: 2024 is sent as 20 and 24.
  return {Bcd(time.second), Bcd(time.minute), Bcd(time.hour), Bcd(time.day),
          Bcd(time.month),  Bcd(time.year / 100), Bcd(time.year % 100)};
}

std::vector<std::uint8_t> NewRequest(const LoggerState& state, std::uint8_t code, std::size_t length) {
  std::vector<std::uint8_t> frame(length < kShortestFrame ? kShortestFrame : length, 0);
  ByteWriter out(frame);
  out.Bytes(0, FrameHeader);
  out.Bytes(4, state.SerialNumber.data(), state.SerialNumber.size());
  out.U8(14, code);
  return frame;
}

void SealRequest(std::vector<std::uint8_t>& frame) {
  if (frame.size() < kShortestFrame) return;
  // The checksum sits just before the four trailer bytes; in a 25-byte frame it is at 20 and the
  // trailer at 21-24.
  const std::size_t checkAt = frame.size() - 5;
  frame[checkAt] = FrameChecksum(frame.data(), frame.size());
  ByteWriter(frame).Bytes(checkAt + 1, FrameTrailer);
}

std::vector<std::uint8_t> NewConfigWrite(const LoggerState& state, std::size_t length) {
  std::vector<std::uint8_t> frame = NewRequest(state, RequestCode::WriteConfig, length);
  frame[15] = 0x01;
  return frame;
}

void LoadRequest(LoggerState& state, const std::vector<std::uint8_t>& frame) {
  // A frame longer than TxFrame is cut to fit, and TxLength reports the bytes actually copied.
  const std::size_t n = std::min(frame.size(), state.TxFrame.size());
  std::copy_n(frame.begin(), n, state.TxFrame.begin());
  state.TxLength = static_cast<std::int32_t>(n);
}

void BuildRefreshIntervalWriteRequest(LoggerState& state) {
  std::vector<std::uint8_t> frame = NewRequest(state, ']', 25);
  ByteWriter out(frame);
  out.U8(15, 0x01);
  out.U8(16, state.SamplingInterval);
  SealRequest(frame);
  LoadRequest(state, frame);
}

}  // namespace tarvin
