#include "core/link/BlockAssembler.h"

#include <algorithm>
#include <cstring>

#include "core/link/Frame.h"

namespace tarvin {
namespace {

bool MarkAt(const std::uint8_t* data, const std::array<std::uint8_t, 4>& mark) {
  return std::equal(mark.begin(), mark.end(), data);
}

}  // namespace

void BlockAssembler::Feed(const std::uint8_t* data, std::size_t length, bool streaming, Millis now,
                          const BlockHandler& onBlock) {
  streaming_ = streaming;
  if (length > 0) lastByteAt_ = now;
  while (length > 0) {
    if (size_ == 0) firstByteAt_ = now;
    const std::size_t take = std::min(length, buffer_.size() - size_);
    // A slow adapter's reads hold one byte each: those skip the library call.
    if (take == 1) {
      buffer_[size_] = *data;
    } else {
      std::memcpy(buffer_.data() + size_, data, take);
    }
    size_ += take;
    data += take;
    length -= take;
    if (!streaming) CutFrames(onBlock);
    if (size_ == buffer_.size()) Flush(onBlock);
  }
}

std::optional<BlockAssembler::Millis> BlockAssembler::DueAt() const {
  if (size_ == 0) return std::nullopt;
  return (streaming_ ? firstByteAt_ : lastByteAt_) + BlockPause;
}

void BlockAssembler::HandOnDue(Millis now, const BlockHandler& onBlock) {
  const std::optional<Millis> due = DueAt();
  if (due && now >= *due) Flush(onBlock);
}

void BlockAssembler::Flush(const BlockHandler& onBlock) {
  if (size_ == 0) return;
  const std::size_t count = size_;
  onBlock(buffer_.data(), count);
  Consume(count);
}

void BlockAssembler::Clear() {
  size_ = 0;
  scanned_ = 0;
}

void BlockAssembler::CutFrames(const BlockHandler& onBlock) {
  for (std::size_t end = std::max(scanned_ + 1, EmptyFrameLength); end <= size_; ++end) {
    if (!MarkAt(buffer_.data() + end - FrameTrailer.size(), FrameTrailer)) continue;
    // The earliest header that starts a frame ending here wins; bytes before
    // it belong to no frame and go on as a block of their own.
    for (std::size_t start = 0; start + EmptyFrameLength <= end; ++start) {
      if (!IsFrameAt(start, end)) continue;
      start = CheckedFrameWithin(start, end);
      if (start > 0) onBlock(buffer_.data(), start);
      onBlock(buffer_.data() + start, end - start);
      Consume(end);
      end = EmptyFrameLength - 1;
      break;
    }
  }
  scanned_ = size_;
}

bool BlockAssembler::IsFrameAt(std::size_t start, std::size_t end) const {
  const std::uint8_t* frame = buffer_.data() + start;
  const std::size_t length = end - start;
  if (length < EmptyFrameLength || !MarkAt(frame, FrameHeader)) return false;
  if (FrameChecksum(frame, length) == frame[length - 5]) return true;
  if (!CheckFrame(frame, length)) return false;
  // A long frame goes unchecked, so a trailer inside its data would look like
  // its end; bytes that already follow and start no frame show it was not.
  const std::size_t following = std::min(size_ - end, FrameHeader.size());
  return std::equal(buffer_.data() + end, buffer_.data() + end + following, FrameHeader.begin());
}

std::size_t BlockAssembler::CheckedFrameWithin(std::size_t start, std::size_t end) const {
  if (FrameChecksum(buffer_.data() + start, end - start) == buffer_[end - 5]) return start;
  // A long frame taken without its check byte may be a damaged frame joined
  // to the next one: a frame that ends here with a right check byte wins.
  for (std::size_t inner = start + 1; inner + EmptyFrameLength <= end; ++inner) {
    const std::uint8_t* frame = buffer_.data() + inner;
    if (MarkAt(frame, FrameHeader) && FrameChecksum(frame, end - inner) == buffer_[end - 5]) return inner;
  }
  return start;
}

void BlockAssembler::Consume(std::size_t count) {
  std::memmove(buffer_.data(), buffer_.data() + count, size_ - count);
  size_ -= count;
  scanned_ = 0;
}

}  // namespace tarvin
