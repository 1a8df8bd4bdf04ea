#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "core/session/Scheduler.h"

namespace tarvin::cli {

// The command line's event loop: the engine's timers on the steady clock and
// what other threads post (the blocks the port's reader hands over, what
// background work reports).
class CliEventLoop : public Scheduler {
 public:
  using Clock = std::chrono::steady_clock;

  void SetTimerListener(TimerListener* listener) override { listener_ = listener; }
  void StartTimer(TimerId timer, std::uint32_t periodMs) override;
  void KillTimer(TimerId timer) override;
  bool IsTimerRunning(TimerId timer) const override { return timers_.contains(timer); }
  LocalTime Now() const override { return SystemLocalTime(); }

  // Runs timers and received blocks until done() holds; done() is asked
  // again by `deadline` at the latest, even when nothing happens.
  void RunUntil(const std::function<bool()>& done, Clock::time_point deadline = Clock::time_point::max());

  // Any thread: runs `work` on the loop's thread, in the order posted.
  void Post(std::function<void()> work);
  // Whether a reader may still post (asked on the loop's thread): with no
  // timer running and none, RunUntil has nothing left to wait for.
  void SetReaderRunning(std::function<bool()> running) { readerRunning_ = std::move(running); }

 private:
  struct Timer {
    std::chrono::milliseconds period;
    Clock::time_point due;
  };
  void RunDueTimers();
  // Runs what was posted; false when nothing was.
  bool RunPosted();
  Clock::time_point NextDue() const;

  TimerListener* listener_ = nullptr;
  std::map<TimerId, Timer> timers_;  // the loop's thread only
  std::function<bool()> readerRunning_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::function<void()>> posted_;  // guarded by mutex_
};

}  // namespace tarvin::cli
