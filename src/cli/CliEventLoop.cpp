/*
 * Runs engine timers, received blocks and posted work on one thread. LoopTransport stands between
 * the port and the engine: its reader thread calls Deliver, which parks one block in pending_ and
 * sleeps until RunUntil has passed it to the sink. One mutex and condition variable guard this
 * handover and the posted queue, while the timers need no lock because the loop's thread alone
 * uses them.
 */
#include "cli/CliEventLoop.h"

#include <algorithm>

namespace tarvin::cli {

void CliEventLoop::StartTimer(TimerId timer, std::uint32_t periodMs) {
  // A period of zero would leave the timer due on every pass.
  const std::chrono::milliseconds period(std::max<std::uint32_t>(periodMs, 1));
  timers_[timer] = Timer{period, Clock::now() + period};
}

void CliEventLoop::KillTimer(TimerId timer) { timers_.erase(timer); }

CliEventLoop::Clock::time_point CliEventLoop::NextDue() const {
  Clock::time_point next = Clock::time_point::max();
  for (const auto& [id, timer] : timers_) next = std::min(next, timer.due);
  return next;
}

void CliEventLoop::RunDueTimers() {
  const Clock::time_point now = Clock::now();
  // Walks a fixed list and looks each timer up afresh, because OnTimer may start or kill timers
  // and so invalidate an iterator into the map.
  for (TimerId id : {TimerId::Download, TimerId::Reply, TimerId::Realtime, TimerId::MassStorageWatch,
                     TimerId::Accessory}) {
    const auto it = timers_.find(id);
    if (it == timers_.end() || it->second.due > now) continue;
    // Set before the callback, so that a restart or kill made inside it stands.
    it->second.due = now + it->second.period;
    if (listener_ != nullptr) listener_->OnTimer(id);
  }
}

bool CliEventLoop::RunPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    // The work runs after the lock is released, so an item may itself call Post; what it adds
    // waits for the next round.
    work.swap(posted_);
  }
  for (auto& item : work) item();
  return !work.empty();
}

void CliEventLoop::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(work));
  changed_.notify_all();
}

void CliEventLoop::RunUntil(const std::function<bool()>& done, Clock::time_point deadline) {
  while (!done()) {
    if (RunPosted()) {
      RunDueTimers();
      continue;
    }
    Delivery* delivery = nullptr;
    {
      std::unique_lock lock(mutex_);
      const Clock::time_point due = std::min(NextDue(), deadline);
      const auto ready = [&] { return (pending_ != nullptr && !pending_->taken) || !posted_.empty(); };
      if (due == Clock::time_point::max()) {
        // Nothing left to wait for but the port; without a reader, stop.
        if (!accepting_ && !ready()) return;
        changed_.wait(lock, [&] { return ready() || !accepting_; });
      } else {
        changed_.wait_until(lock, due, ready);
      }
      if (pending_ != nullptr && !pending_->taken) {
        delivery = pending_;
        // From here SetAccepting no longer drops the block, and the reader stays blocked until the
        // sink has returned.
        delivery->taken = true;
      }
    }
    if (delivery != nullptr) {
      if (delivery->portError) {
        delivery->target->OnPortError();
      } else {
        delivery->target->OnBlock(delivery->bytes.data(), delivery->bytes.size());
      }
      std::lock_guard lock(mutex_);
      delivery->done = true;
      changed_.notify_all();
    }
    RunDueTimers();
  }
}

// pending_ points at a local of this function, so it must not return before done is set and
// pending_ is cleared.
void CliEventLoop::Deliver(TransportSink& target, const std::uint8_t* data, std::size_t length) {
  Delivery delivery{&target, {}, data == nullptr, false, false};
  if (data != nullptr) delivery.bytes.assign(data, data + length);
  std::unique_lock lock(mutex_);
  if (!accepting_) return;
  changed_.wait(lock, [&] { return pending_ == nullptr || !accepting_; });
  if (!accepting_) return;
  pending_ = &delivery;
  changed_.notify_all();
  changed_.wait(lock, [&] { return delivery.done; });
  pending_ = nullptr;
  changed_.notify_all();
}

void CliEventLoop::SetAccepting(bool accepting) {
  std::lock_guard lock(mutex_);
  accepting_ = accepting;
  if (!accepting && pending_ != nullptr && !pending_->taken) pending_->done = true;
  changed_.notify_all();
}

OpenResult LoopTransport::OpenPort(const std::string& port, std::uint32_t baud) {
  loop_.SetAccepting(false);
  return port_.OpenPort(port, baud);
}

void LoopTransport::StartReader(TransportSink& sink) {
  target_ = &sink;
  // Accepting must be on before the reader starts, or its first block could be refused.
  loop_.SetAccepting(true);
  port_.StartReader(*this);
}

void LoopTransport::StopReader() {
  // Refusing first releases a reader waiting in Deliver, which could otherwise hold up the stop.
  loop_.SetAccepting(false);
  port_.StopReader();
}

void LoopTransport::ClosePort() {
  loop_.SetAccepting(false);
  port_.ClosePort();
}

}  // namespace tarvin::cli
