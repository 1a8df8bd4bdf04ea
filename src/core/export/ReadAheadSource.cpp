/*
 * Moves reading of the inner source to a worker thread that queues filled pieces, while the
 * caller's thread takes them out in order. Emptied buffers travel back through a spare list to be
 * filled again. One mutex guards the queue, the spares and the flags, and one condition variable
 * wakes either side. The piece being read and its offset belong to the reader alone and need no
 * lock.
 */
#include "core/export/ReadAheadSource.h"

#include <algorithm>
#include <cstring>

namespace tarvin {
namespace {

constexpr std::size_t PieceBytes = 256 * 1024;
// Enough to keep the reading thread busy, little enough to hold no part whole.
constexpr std::size_t PiecesAhead = 4;

}  // namespace

// The thread member is declared last, so all that Produce uses exists before it starts.
ReadAheadSource::ReadAheadSource(std::unique_ptr<ByteSource> inner)
    : inner_(std::move(inner)), thread_([this] { Produce(); }) {}

ReadAheadSource::~ReadAheadSource() {
  {
    const std::lock_guard lock(mutex_);
    // Set under the lock so that a producer about to wait cannot miss it. The join still waits for
    // a read in progress.
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void ReadAheadSource::Produce() {
  for (;;) {
    std::vector<char> piece;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return stopping_ || ready_.size() < PiecesAhead; });
      if (stopping_) return;
      if (!spare_.empty()) {
        piece = std::move(spare_.back());
        spare_.pop_back();
      }
    }
    piece.resize(PieceBytes);
    // Runs without the lock, so the reader can take queued pieces meanwhile.
    const std::ptrdiff_t read = inner_->Read(piece.data(), piece.size());
    {
      const std::lock_guard lock(mutex_);
      if (read < 0) {
        failed_ = true;
        failure_ = inner_->Failure();
      } else if (read == 0) {
        ended_ = true;
      } else {
        piece.resize(static_cast<std::size_t>(read));
        ready_.push_back(std::move(piece));
      }
    }
    changed_.notify_all();
    if (read <= 0) return;
  }
}

std::ptrdiff_t ReadAheadSource::Read(char* buffer, std::size_t size) {
  if (taken_ == current_.size()) {
    std::unique_lock lock(mutex_);
    if (!current_.empty()) spare_.push_back(std::move(current_));
    current_.clear();
    taken_ = 0;
    changed_.notify_all();
    changed_.wait(lock, [this] { return !ready_.empty() || ended_ || failed_; });
    // Queued pieces are handed out before an end or a failure is reported.
    if (ready_.empty()) return failed_ ? -1 : 0;
    current_ = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
  }
  // May give fewer bytes than asked for, since one call does not go past the current piece.
  const std::size_t n = std::min(size, current_.size() - taken_);
  std::memcpy(buffer, current_.data() + taken_, n);
  taken_ += n;
  return static_cast<std::ptrdiff_t>(n);
}

std::string ReadAheadSource::Failure() const {
  const std::lock_guard lock(mutex_);
  return failure_;
}

}  // namespace tarvin
