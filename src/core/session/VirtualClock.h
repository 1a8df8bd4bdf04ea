#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "core/session/Scheduler.h"

namespace tarvin {

// A scheduler for tests: time stands still until the test advances it, and
// then timer ticks and posted work (such as a simulated logger's replies) run
// instantly in the order of their due times.
class VirtualClock : public Scheduler {
 public:
  explicit VirtualClock(LocalTime start = {2026, 3, 14, 9, 30, 0, 0});

  void SetTimerListener(TimerListener* listener) override { listener_ = listener; }
  void StartTimer(TimerId timer, std::uint32_t periodMs) override;
  void KillTimer(TimerId timer) override;
  bool IsTimerRunning(TimerId timer) const override;
  LocalTime Now() const override;

  // Runs work once delayMs of virtual time have passed.
  void Post(std::uint32_t delayMs, std::function<void()> work);
  // Advances time by ms, running everything that falls due on the way.
  void Advance(std::uint64_t ms);
  // Advances until done() holds or limitMs have passed; returns done().
  bool RunUntil(const std::function<bool()>& done, std::uint64_t limitMs);
  std::uint64_t ElapsedMs() const { return nowMs_; }

 private:
  struct Timer {
    std::uint32_t periodMs = 0;
    std::uint64_t dueMs = 0;
  };
  struct Work {
    std::uint64_t dueMs = 0;
    std::uint64_t sequence = 0;
    std::function<void()> run;
  };
  // Runs the earliest thing due at or before limitMs; false when none.
  bool RunNext(std::uint64_t limitMs);

  TimerListener* listener_ = nullptr;
  LocalTime start_;
  std::uint64_t nowMs_ = 0;
  std::uint64_t sequence_ = 0;
  std::map<TimerId, Timer> timers_;
  std::vector<Work> posted_;
};

}  // namespace tarvin
