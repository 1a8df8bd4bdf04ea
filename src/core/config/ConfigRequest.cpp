#include "core/config/ConfigRequest.h"

#include "core/config/BlockBytes.h"
#include "core/link/Frame.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t kShortestFrame = EmptyFrameLength;

std::uint8_t Bcd(int value) {
  const int v = value < 0 ? 0 : value % 100;
  return static_cast<std::uint8_t>(((v / 10) << 4) | (v % 10));
}

}  // namespace

std::array<std::uint8_t, 7> TimeBlock(const LocalTime& time) {
  return {Bcd(time.second), Bcd(time.minute), Bcd(time.hour), Bcd(time.day),
          Bcd(time.month),  Bcd(time.year / 100), Bcd(time.year % 100)};
}

std::vector<std::uint8_t> NewRequest(const LoggerState& state, std::uint8_t code, std::size_t length) {
  std::vector<std::uint8_t> frame(length < kShortestFrame ? kShortestFrame : length, 0);
  BlockWriter out(frame);
  out.Bytes(0, FrameHeader);
  out.Bytes(4, state.SerialNumber.data(), state.SerialNumber.size());
  out.U8(14, code);
  return frame;
}

void SealRequest(std::vector<std::uint8_t>& frame) {
  if (frame.size() < kShortestFrame) return;
  const std::size_t checkAt = frame.size() - 5;
  frame[checkAt] = FrameChecksum(frame.data(), frame.size());
  BlockWriter(frame).Bytes(checkAt + 1, FrameTrailer);
}

std::vector<std::uint8_t> NewConfigWrite(const LoggerState& state, std::size_t length) {
  std::vector<std::uint8_t> frame = NewRequest(state, code::ConfigWrite, length);
  frame[15] = 0x01;
  return frame;
}

std::vector<std::uint8_t> ConfigReadRequest(const LoggerState& state) {
  std::vector<std::uint8_t> frame = NewRequest(state, code::ConfigRead, 20);
  SealRequest(frame);
  return frame;
}

std::vector<std::uint8_t> TimeSetRequest(const LoggerState& state, const LocalTime& now) {
  std::vector<std::uint8_t> frame = NewRequest(state, code::TimeSet, 28);
  BlockWriter out(frame);
  out.U8(15, 0x01);
  out.Bytes(16, TimeBlock(now));
  SealRequest(frame);
  return frame;
}

std::vector<std::uint8_t> RefreshIntervalWriteRequest(const LoggerState& state) {
  std::vector<std::uint8_t> frame = NewRequest(state, code::RefreshWrite, 25);
  BlockWriter out(frame);
  out.U8(15, 0x01);
  out.U8(16, state.SamplingInterval);
  SealRequest(frame);
  return frame;
}

std::vector<std::uint8_t> RefreshIntervalReadRequest(const LoggerState& state) {
  std::vector<std::uint8_t> frame = NewRequest(state, code::RefreshRead, 20);
  SealRequest(frame);
  return frame;
}

}  // namespace tarvin
