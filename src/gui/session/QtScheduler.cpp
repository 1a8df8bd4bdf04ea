/*
 * Maps each timer of the session to its own QTimer and passes timeouts on to one listener. The
 * connections are made once in the constructor; the listener is looked up at each timeout, so it
 * can be set or changed later, and timeouts without one are ignored.
 */
#include "gui/session/QtScheduler.h"

#include <algorithm>
#include <utility>

namespace tarvin::gui {

QtScheduler::QtScheduler(QObject* parent) : QObject(parent) {
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    const TimerId id = AllTimers[i];
    connect(&timers_[i], &QTimer::timeout, this, [this, id] {
      if (listener_ != nullptr) listener_->OnTimer(id);
    });
  }
}

// Found by its place in AllTimers, which also sizes the table, rather than
// by its number.
QTimer& QtScheduler::Timer(TimerId timer) { return const_cast<QTimer&>(std::as_const(*this).Timer(timer)); }
const QTimer& QtScheduler::Timer(TimerId timer) const {
  return timers_[static_cast<std::size_t>(std::ranges::find(AllTimers, timer) - AllTimers.begin())];
}

void QtScheduler::StartTimer(TimerId timer, std::uint32_t periodMs) {
  // The cap of 86,400,000 ms keeps the cast to int from overflowing. Starting a running timer
  // restarts its period.
  Timer(timer).start(static_cast<int>(std::min<std::uint32_t>(periodMs, 24u * 3600u * 1000u)));
}

void QtScheduler::KillTimer(TimerId timer) { Timer(timer).stop(); }

bool QtScheduler::IsTimerRunning(TimerId timer) const { return Timer(timer).isActive(); }

LocalTime QtScheduler::Now() const { return SystemLocalTime(); }

}  // namespace tarvin::gui
