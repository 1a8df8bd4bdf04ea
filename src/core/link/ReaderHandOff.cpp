/*
 * Passes blocks and port errors from the reader thread to the poster and holds the reader until
 * the work is done. Opening, starting, stopping and closing first call Release, whose new
 * generation frees a waiting reader and voids work not yet begun.
 */
#include "core/link/ReaderHandOff.h"

#include <vector>

namespace tarvin {

ReaderHandOff::ReaderHandOff(Transport& port, Poster post)
    : port_(port), post_(std::move(post)), engineThread_(std::this_thread::get_id()) {}

ReaderHandOff::~ReaderHandOff() {
  // Must come before ClosePort, which may wait for a reader that is itself waiting in HandOver.
  Release(false);
  port_.ClosePort();
}

void ReaderHandOff::Release(bool accept) {
  std::lock_guard guard(gate_->lock);
  gate_->accepting = accept;
  ++gate_->generation;
  gate_->handled.notify_all();
}

bool ReaderHandOff::Accepting() const {
  std::lock_guard guard(gate_->lock);
  return gate_->accepting;
}

OpenResult ReaderHandOff::OpenPort(const std::string& port, std::uint32_t baud) {
  Release(false);
  return port_.OpenPort(port, baud);
}

void ReaderHandOff::StartReader(TransportSink& sink) {
  Release(false);
  sink_ = &sink;
  // The gate opens before the reader starts, because HandOver drops what arrives while it is
  // closed.
  Release(true);
  port_.StartReader(*this);
}

void ReaderHandOff::StopReader() {
  Release(false);
  port_.StopReader();
}

void ReaderHandOff::ClosePort() {
  Release(false);
  port_.ClosePort();
}

void ReaderHandOff::HandOver(std::function<void()> work) {
  if (std::this_thread::get_id() == engineThread_) {
    work();
    return;
  }
  std::shared_ptr<Gate> gate = gate_;
  std::uint64_t generation = 0;
  {
    std::lock_guard guard(gate->lock);
    if (!gate->accepting) return;
    generation = gate->generation;
  }
  auto done = std::make_shared<bool>(false);
  // Posted without the lock held: the poster may take locks of its own.
  post_([gate, generation, done, work = std::move(work)] {
    {
      std::lock_guard check(gate->lock);
      if (generation != gate->generation) return;
    }
    // Runs without the lock, since the sink may call StopReader, which takes it in Release.
    work();
    std::lock_guard finish(gate->lock);
    *done = true;
    gate->handled.notify_all();
  });
  std::unique_lock guard(gate->lock);
  // Voided work never sets done, so a changed generation must end the wait too.
  gate->handled.wait(guard, [&] { return *done || generation != gate->generation; });
}

void ReaderHandOff::OnBlock(const std::uint8_t* data, std::size_t length) {
  if (sink_ == nullptr) return;
  // Copied because a Release can end the wait while the work still needs the bytes.
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(data, data + length);
  TransportSink* sink = sink_;
  HandOver([sink, bytes] { sink->OnBlock(bytes->data(), bytes->size()); });
}

void ReaderHandOff::OnPortError() {
  if (sink_ == nullptr) return;
  TransportSink* sink = sink_;
  HandOver([sink] { sink->OnPortError(); });
}

}  // namespace tarvin
