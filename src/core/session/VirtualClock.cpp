/*
 * Simulates time with a counter that moves only through Advance and RunUntil. Both call RunNext
 * repeatedly, so work or timers added by a callback still run in the same call if they fall due
 * before its limit.
 */
#include "core/session/VirtualClock.h"

#include <algorithm>

namespace tarvin {

VirtualClock::VirtualClock(LocalTime start) : start_(start) {}

void VirtualClock::StartTimer(TimerId timer, std::uint32_t periodMs) {
  timers_[timer] = Timer{periodMs, nowMs_ + periodMs};
}

void VirtualClock::KillTimer(TimerId timer) { timers_.erase(timer); }

bool VirtualClock::IsTimerRunning(TimerId timer) const { return timers_.contains(timer); }

LocalTime VirtualClock::Now() const {
  // Zoneless: a test's clock does not jump at daylight saving changes.
  const std::uint64_t totalMs = static_cast<std::uint64_t>(start_.millisecond) + nowMs_;
  // Whole seconds carry over: a start at 900 ms plus 1200 ms elapsed is 2100, which adds 2 seconds
  // and leaves 100 ms.
  LocalTime now = BrokenDownTime(EpochSeconds(start_, ClockZone::None) + static_cast<std::time_t>(totalMs / 1000),
                                 ClockZone::None);
  now.millisecond = static_cast<std::int32_t>(totalMs % 1000);
  return now;
}

void VirtualClock::Post(std::uint32_t delayMs, std::function<void()> work) {
  posted_.push_back(Work{nowMs_ + delayMs, sequence_++, std::move(work)});
}

bool VirtualClock::RunNext(std::uint64_t limitMs) {
  auto work = std::min_element(posted_.begin(), posted_.end(), [](const Work& a, const Work& b) {
    // Work due at the same moment runs in the order it was posted.
    return a.dueMs != b.dueMs ? a.dueMs < b.dueMs : a.sequence < b.sequence;
  });
  auto timer = std::min_element(timers_.begin(), timers_.end(),
                                [](const auto& a, const auto& b) { return a.second.dueMs < b.second.dueMs; });
  const bool haveWork = work != posted_.end() && work->dueMs <= limitMs;
  const bool haveTimer = timer != timers_.end() && timer->second.dueMs <= limitMs;
  // Posted work due at the same moment as a tick runs first: a reply that
  // arrived in time beats the timer.
  if (haveWork && (!haveTimer || work->dueMs <= timer->second.dueMs)) {
    nowMs_ = std::max(nowMs_, work->dueMs);
    // Taken out of the list before it runs, because the work may call Post and invalidate the
    // iterator.
    std::function<void()> run = std::move(work->run);
    posted_.erase(work);
    run();
    return true;
  }
  if (haveTimer) {
    nowMs_ = std::max(nowMs_, timer->second.dueMs);
    const TimerId id = timer->first;
    // Rescheduled before the listener is called, which may kill or restart this timer. The minimum
    // step of 1 ms keeps a zero period from holding Advance in an endless loop.
    timer->second.dueMs += std::max<std::uint32_t>(timer->second.periodMs, 1);
    if (listener_ != nullptr) listener_->OnTimer(id);
    return true;
  }
  return false;
}

void VirtualClock::Advance(std::uint64_t ms) {
  const std::uint64_t target = nowMs_ + ms;
  while (RunNext(target)) {
  }
  nowMs_ = target;
}

bool VirtualClock::RunUntil(const std::function<bool()>& done, std::uint64_t limitMs) {
  const std::uint64_t target = nowMs_ + limitMs;
  while (!done() && RunNext(target)) {
  }
  // On success the clock stays at the moment done() came true; otherwise the full limit elapses.
  if (!done()) nowMs_ = target;
  return done();
}

}  // namespace tarvin
