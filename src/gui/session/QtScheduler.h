#pragma once
#include <QObject>
#include <QTimer>
#include <array>

#include "core/session/Scheduler.h"

namespace tarvin::gui {

// The session's numbered timers as QTimers on the window's thread.
class QtScheduler final : public QObject, public Scheduler {
  Q_OBJECT
 public:
  explicit QtScheduler(QObject* parent = nullptr);
  void SetTimerListener(TimerListener* listener) override { listener_ = listener; }
  void StartTimer(TimerId timer, std::uint32_t periodMs) override;
  void KillTimer(TimerId timer) override;
  bool IsTimerRunning(TimerId timer) const override;
  LocalTime Now() const override;

 private:
  QTimer& Timer(TimerId timer);
  const QTimer& Timer(TimerId timer) const;
  // One QTimer for each of the session's timers, found by its place in AllTimers.
  std::array<QTimer, AllTimers.size()> timers_;
  TimerListener* listener_ = nullptr;
};

}  // namespace tarvin::gui
