#pragma once
#include <array>
#include <cstdint>

#include "core/base/LocalTime.h"

namespace tarvin {

// The numbered timers of the session. Each runs periodically until killed;
// starting a running timer restarts it with the new period.
enum class TimerId : std::int32_t {
  Download = 1,  // download waits and the end of a stream transfer
  Reply = 2,     // ReplyTimer: one request/reply exchange
  Realtime = 3,  // the next realtime sample
  MassStorageWatch = 4,  // whether the mass-storage logger is still plugged in
  Accessory = 5,  // the WiFi module's resends and step timeouts
};

// Every timer, in the order their ticks are handled when due together. A
// front end that keeps one slot per timer sizes its table from this list.
inline constexpr std::array<TimerId, 5> AllTimers{TimerId::Download, TimerId::Reply, TimerId::Realtime,
                                                  TimerId::MassStorageWatch, TimerId::Accessory};

class TimerListener {
 public:
  virtual ~TimerListener() = default;
  virtual void OnTimer(TimerId timer) = 0;
};

// Implemented by each front end: QTimer in the window, the CLI's own loop,
// VirtualClock in tests. Ticks are delivered on the engine's thread, never
// from inside StartTimer or KillTimer.
class Scheduler {
 public:
  virtual ~Scheduler() = default;
  virtual void SetTimerListener(TimerListener* listener) = 0;
  virtual void StartTimer(TimerId timer, std::uint32_t periodMs) = 0;
  virtual void KillTimer(TimerId timer) = 0;
  virtual bool IsTimerRunning(TimerId timer) const = 0;
  // The local clock the session stamps samples, time sets and trace rows with.
  virtual LocalTime Now() const = 0;
};

}  // namespace tarvin
