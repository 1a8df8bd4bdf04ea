#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tarvin {

struct LoggerState;

// Every request and reply travels in the same envelope:
//   header(4) serial(10) code(1) data(k) check(1) trailer(4)
// so a frame without data is 20 bytes long.
inline constexpr std::array<std::uint8_t, 4> FrameHeader{0x01, 0x16, 0x7B, 0x28};
inline constexpr std::array<std::uint8_t, 4> FrameTrailer{0x29, 0x7D, 0x7E, 0x04};
inline constexpr std::size_t SerialOffset = 4;
inline constexpr std::size_t SerialLength = 10;
inline constexpr std::size_t CodeOffset = 14;
inline constexpr std::size_t StatusOffset = 15;
inline constexpr std::size_t EmptyFrameLength = 20;
// Acknowledgements carry one status byte.
inline constexpr std::size_t AckLength = 21;
// Frames longer than this reach the reply handlers whatever their check
// byte: some loggers compute it wrongly on long download frames, so the
// download checks those itself (and asks for them again).
inline constexpr std::size_t UncheckedFrameLength = 200;

// XOR of bytes 4 .. n-6; 0 when n < 10.
std::uint8_t FrameChecksum(const std::uint8_t* frame, std::size_t n);

// The check byte at n-5 matches, or the frame is longer than 200 bytes.
bool CheckFrame(const std::uint8_t* frame, std::size_t n);

// Writes a frame into out and returns its length (0 when out is too small).
// The serial field is copied as given; the check byte covers serial, code and data.
std::size_t BuildFrame(std::span<std::uint8_t> out, std::span<const char, SerialLength> serial, std::uint8_t code,
                       std::span<const std::uint8_t> data = {});

// Builds a request to the logger in view into TxFrame/TxLength.
void BuildRequest(LoggerState& state, std::uint8_t code, std::span<const std::uint8_t> data = {});

// A received frame as the reply handlers see it.
struct Reply {
  const std::uint8_t* bytes = nullptr;
  std::size_t length = 0;

  std::uint8_t Code() const { return length > CodeOffset ? bytes[CodeOffset] : 0; }
  std::uint8_t Status() const { return length > StatusOffset ? bytes[StatusOffset] : 0; }
  // An acknowledgement of exactly 21 bytes with status 1.
  bool IsGoodAck() const { return length == AckLength && Status() == 1; }
  bool ChecksumValid() const { return CheckFrame(bytes, length); }
};

}  // namespace tarvin
