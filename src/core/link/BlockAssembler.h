#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/state/Limits.h"

namespace tarvin {

// Turns the chunks a read returns into the blocks the reply handlers expect.
// A logger sends one frame per reply, but the kernel may hand a frame over in
// pieces or join frames sent back to back. Every complete frame (header and
// trailer in, check byte right or longer than 200 bytes) becomes one block at once;
// bytes that form no frame are handed over when the line falls quiet for
// BlockPause, or when a full block of FrameBufferSize bytes has gathered.
// While a stream transfer runs, bytes are not cut into frames: they gather
// until a full block is there or BlockPause has passed since the first of
// them arrived, so a stream read one byte at a time still reaches the engine
// whole and in few blocks.
//
// Pure: the caller reads the port and keeps the clock (any clock, in
// milliseconds); the block handler must not call back into the assembler.
class BlockAssembler {
 public:
  using BlockHandler = std::function<void(const std::uint8_t* data, std::size_t length)>;
  using Millis = std::chrono::milliseconds;

  static constexpr Millis BlockPause{130};

  // Adds bytes read at `now` and hands on every block they complete.
  void Feed(const std::uint8_t* data, std::size_t length, bool streaming, Millis now, const BlockHandler& onBlock);
  // When the gathered bytes are due to be handed on; nothing when none are gathered.
  std::optional<Millis> DueAt() const;
  // Hands on the gathered bytes once they are due.
  void HandOnDue(Millis now, const BlockHandler& onBlock);
  // Hands on whatever is gathered, due or not.
  void Flush(const BlockHandler& onBlock);
  // Forgets gathered bytes (a new request discards the rest of an old reply).
  void Clear();
  bool HasPending() const { return size_ != 0; }

 private:
  // Hands on the complete frames at the front, with any bytes before them.
  void CutFrames(const BlockHandler& onBlock);
  // A frame lies from start to end: header in and check byte right, or long.
  bool IsFrameAt(std::size_t start, std::size_t end) const;
  // Where the frame ending at `end` starts: `start`, or a later header whose
  // frame has a right check byte when the one from `start` has not.
  std::size_t CheckedFrameWithin(std::size_t start, std::size_t end) const;
  void Consume(std::size_t count);

  std::array<std::uint8_t, FrameBufferSize> buffer_{};
  std::size_t size_ = 0;
  // Every frame end up to this index has been tried and formed no frame.
  std::size_t scanned_ = 0;
  bool streaming_ = false;
  Millis firstByteAt_{};
  Millis lastByteAt_{};
};

}  // namespace tarvin
