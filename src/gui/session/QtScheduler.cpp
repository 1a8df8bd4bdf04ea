/*
 * Runs the listener's timers on Qt's event loop, one QTimer per TimerId. Ids count from 1 and
 * array slots from 0, so the constructor and Timer() must use the same shift.
 */
#include "gui/session/QtScheduler.h"

namespace tarvin::gui {

QtScheduler::QtScheduler(QObject* parent) : QObject(parent) {
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    const TimerId id = static_cast<TimerId>(static_cast<int>(i) + 1);
    connect(&timers_[i], &QTimer::timeout, this, [this, id] {
      // A tick with no listener set is dropped.
      if (listener_ != nullptr) listener_->OnTimer(id);
    });
  }
}

QTimer& QtScheduler::Timer(TimerId timer) { return timers_[static_cast<std::size_t>(timer) - 1]; }
const QTimer& QtScheduler::Timer(TimerId timer) const { return timers_[static_cast<std::size_t>(timer) - 1]; }

void QtScheduler::StartTimer(TimerId timer, std::uint32_t periodMs) {
  // Capped at a day, 86400000 ms, which fits an int; a very large period would otherwise turn
  // negative in the cast. Starting a running timer restarts its period.
  Timer(timer).start(static_cast<int>(std::min<std::uint32_t>(periodMs, 24u * 3600u * 1000u)));
}

void QtScheduler::KillTimer(TimerId timer) { Timer(timer).stop(); }

bool QtScheduler::IsTimerRunning(TimerId timer) const { return Timer(timer).isActive(); }

LocalTime QtScheduler::Now() const { return SystemLocalTime(); }

}  // namespace tarvin::gui
