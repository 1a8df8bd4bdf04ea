#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "core/link/Transport.h"
#include "core/session/Scheduler.h"

namespace tarvin {

// Runs the session engine directly on a real port's reader thread, for
// benchmarks and tests that drive a whole exchange through the serial code
// without a front end's event loop. Every received block is handled under
// `lock`; the driving thread takes the same lock whenever it touches the
// engine or the state.
class LockingTransport : public Transport {
 public:
  LockingTransport(Transport& port, std::mutex& lock) : port_(port), lock_(lock) {}
  OpenResult OpenPort(const std::string& path, std::uint32_t baud) override { return port_.OpenPort(path, baud); }
  void StartReader(TransportSink& sink) override {
    sink_ = std::make_unique<LockedSink>(sink, lock_);
    port_.StartReader(*sink_);
  }
  void StopReader() override { port_.StopReader(); }
  void ClosePort() override { port_.ClosePort(); }
  void Send(const std::uint8_t* data, std::size_t length) override { port_.Send(data, length); }
  void SetStreaming(bool streaming) override { port_.SetStreaming(streaming); }

 private:
  class LockedSink : public TransportSink {
   public:
    LockedSink(TransportSink& inner, std::mutex& lock) : inner_(inner), lock_(lock) {}
    void OnBlock(const std::uint8_t* data, std::size_t length) override {
      std::lock_guard guard(lock_);
      inner_.OnBlock(data, length);
    }
    void OnPortError() override {
      std::lock_guard guard(lock_);
      inner_.OnPortError();
    }

   private:
    TransportSink& inner_;
    std::mutex& lock_;
  };

  Transport& port_;
  std::mutex& lock_;
  std::unique_ptr<LockedSink> sink_;
};

// A scheduler whose timers never fire: for exchanges that complete without
// waiting on one (a packet download whose packets all arrive).
class TimersThatNeverFire : public Scheduler {
 public:
  void SetTimerListener(TimerListener*) override {}
  void StartTimer(TimerId, std::uint32_t) override {}
  void KillTimer(TimerId) override {}
  bool IsTimerRunning(TimerId) const override { return false; }
  LocalTime Now() const override { return SystemLocalTime(); }
};

}  // namespace tarvin
