/*
 * Runs timers and posted work on one thread, the one that calls RunUntil. Other threads only
 * append to posted_ under mutex_ and wake the loop through changed_. A pass takes posted work
 * first, then fires the timers that are due, and sleeps until the nearest due time or the deadline
 * when nothing was posted.
 */
#include "cli/CliEventLoop.h"

#include <algorithm>

namespace tarvin::cli {

void CliEventLoop::StartTimer(TimerId timer, std::uint32_t periodMs) {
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
  // Walks the fixed list of ids and looks each one up afresh, because OnTimer may start or kill
  // timers and so change the map.
  for (TimerId id : AllTimers) {
    const auto it = timers_.find(id);
    if (it == timers_.end() || it->second.due > now) continue;
    // Moved on before the call, so a listener that kills or restarts the timer has the last word.
    // Missed ticks are not made up: due at 100 with period 100 but run at 250, the next is 350.
    it->second.due = now + it->second.period;
    if (listener_ != nullptr) listener_->OnTimer(id);
  }
}

bool CliEventLoop::RunPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    // The swap lets the lock go before the work runs, so an item may itself call Post without a
    // deadlock; what it posts waits for the next pass.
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
      // Asks done() again before any wait, since the work just run may have met it.
      continue;
    }
    {
      std::unique_lock lock(mutex_);
      const Clock::time_point due = std::min(NextDue(), deadline);
      const auto ready = [&] { return !posted_.empty(); };
      if (due == Clock::time_point::max()) {
        // Nothing left to wait for but the port; without a reader, stop.
        if (!ready() && !(readerRunning_ && readerRunning_())) return;
        changed_.wait(lock, ready);
      } else {
        changed_.wait_until(lock, due, ready);
      }
    }
    RunDueTimers();
  }
}

}  // namespace tarvin::cli
