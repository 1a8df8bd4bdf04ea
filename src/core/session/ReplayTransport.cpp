/*
 * Plays a recorded event list back in place of a device. Each Send finds the next recorded sent
 * frame and posts the blocks and port errors that follow it to the virtual clock, which later
 * delivers them to the current sink.
 */
#include "core/session/ReplayTransport.h"

namespace tarvin {

ReplayTransport::ReplayTransport(VirtualClock& clock, std::vector<RawEvent> events)
    : clock_(clock), events_(std::move(events)) {}

std::string ReplayTransport::RecordedPort() const {
  for (const RawEvent& e : events_) {
    if (e.kind == RawEvent::Kind::Open) return e.port;
  }
  return "replay";
}

OpenResult ReplayTransport::OpenPort(const std::string&, std::uint32_t) {
  sink_ = nullptr;
  return {OpenStatus::Opened, ""};
}

void ReplayTransport::Send(const std::uint8_t*, std::size_t) {
  while (next_ < events_.size() && events_[next_].kind != RawEvent::Kind::Sent) ++next_;
  if (next_ >= events_.size()) {
    ranOut_ = true;
    return;
  }
  const std::uint64_t sentAt = events_[next_].atMs;
  ++framesAnswered_;
  for (++next_; next_ < events_.size() && events_[next_].kind != RawEvent::Kind::Sent; ++next_) {
    const RawEvent& e = events_[next_];
    if (e.kind != RawEvent::Kind::Received && e.kind != RawEvent::Kind::PortError) continue;
    // A frame sent at 1000 and a block received at 1040 give 40 ms; an earlier block time gives 0
    // instead of wrapping.
    const auto delay = static_cast<std::uint32_t>(e.atMs > sentAt ? e.atMs - sentAt : 0);
    const std::size_t index = next_;
    clock_.Post(delay, [this, index] {
      // Checked at delivery, so blocks due after StopReader are dropped.
      if (sink_ == nullptr) return;
      const RawEvent& block = events_[index];
      if (block.kind == RawEvent::Kind::PortError) {
        sink_->OnPortError();
      } else {
        sink_->OnBlock(block.bytes.data(), block.bytes.size());
      }
    });
  }
}

}  // namespace tarvin

