#pragma once
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "core/state/Limits.h"

namespace tarvin {

// Turns the chunks a read returns into the blocks the reply handlers expect.
// A logger sends one frame per reply, but the kernel may hand a frame over in
// pieces or join frames sent back to back. Every complete frame (header and
// trailer in, check byte right or longer than 200 bytes) becomes one block at once;
// bytes that form no frame are handed over when the line falls quiet for
// BlockPause, or when a full block of FrameBufferSize bytes has gathered.
// While a stream transfer runs, bytes go on as they arrive.
//
// Pure: the caller reads the port and keeps the clock; the block handler
// must not call back into the assembler.
class BlockAssembler {
 public:
  using BlockHandler = std::function<void(const std::uint8_t* data, std::size_t length)>;

  // The quiet time after which gathered bytes are handed over as they are.
  static constexpr std::chrono::milliseconds BlockPause{130};

  // Adds bytes just read and hands on every block they complete.
  void Feed(const std::uint8_t* data, std::size_t length, bool streaming, const BlockHandler& onBlock);
  // The line fell quiet: hands on whatever is gathered.
  void Flush(const BlockHandler& onBlock);
  // Forgets gathered bytes (a new request discards the rest of an old reply).
  void Clear();
  bool HasPending() const { return size_ != 0; }

 private:
  // Hands on the complete frames at the front, with any bytes before them.
  void CutFrames(const BlockHandler& onBlock);
  // A frame lies from start to end: header in and check byte right, or long.
  bool IsFrameAt(std::size_t start, std::size_t end) const;
  void Consume(std::size_t count);

  std::array<std::uint8_t, FrameBufferSize> buffer_{};
  std::size_t size_ = 0;
  // Every frame end up to this index has been tried and formed no frame.
  std::size_t scanned_ = 0;
};

}  // namespace tarvin
