#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include "core/link/Transport.h"
#include "core/session/Scheduler.h"

namespace tarvin::cli {

// The command line's event loop: the engine's timers on the steady clock, the
// blocks the port's reader thread receives, handed over to the loop's thread
// one at a time (the reader waits until the engine has handled each), and
// what background work posts.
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

  // Reader thread: hands a block (or a port error when data is null) to the
  // loop and waits until it was handled or dropped.
  void Deliver(TransportSink& target, const std::uint8_t* data, std::size_t length);
  // Whether deliveries are taken; refused ones return at once. Refusing also
  // drops a delivery not yet handled, so a reader being stopped never waits
  // for the loop.
  void SetAccepting(bool accepting);
  // Any thread: runs `work` on the loop's thread, in the order posted.
  void Post(std::function<void()> work);

 private:
  struct Timer {
    std::chrono::milliseconds period;
    Clock::time_point due;
  };
  struct Delivery {
    TransportSink* target = nullptr;
    std::vector<std::uint8_t> bytes;
    bool portError = false;
    bool taken = false;
    bool done = false;
  };
  void RunDueTimers();
  // Runs what was posted; false when nothing was.
  bool RunPosted();
  Clock::time_point NextDue() const;

  TimerListener* listener_ = nullptr;
  std::map<TimerId, Timer> timers_;  // the loop's thread only

  std::mutex mutex_;
  std::condition_variable changed_;
  Delivery* pending_ = nullptr;  // guarded by mutex_
  bool accepting_ = false;       // guarded by mutex_
  std::vector<std::function<void()>> posted_;  // guarded by mutex_

};

// A transport whose reader hands its blocks to the loop's thread.
class LoopTransport : public Transport, private TransportSink {
 public:
  LoopTransport(Transport& port, CliEventLoop& loop) : port_(port), loop_(loop) {}
  OpenResult OpenPort(const std::string& port, std::uint32_t baud) override;
  void StartReader(TransportSink& sink) override;
  void StopReader() override;
  void ClosePort() override;
  void Send(const std::uint8_t* data, std::size_t length) override { port_.Send(data, length); }
  void SetStreaming(bool streaming) override { port_.SetStreaming(streaming); }

 private:
  void OnBlock(const std::uint8_t* data, std::size_t length) override { loop_.Deliver(*target_, data, length); }
  void OnPortError() override { loop_.Deliver(*target_, nullptr, 0); }

  Transport& port_;
  CliEventLoop& loop_;
  TransportSink* target_ = nullptr;
};

}  // namespace tarvin::cli
