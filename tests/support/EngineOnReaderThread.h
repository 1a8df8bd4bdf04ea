#pragma once
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/link/CSerialPort.h"
#include "core/link/PortSource.h"
#include "core/link/Transport.h"
#include "core/logger/LoggerSession.h"
#include "core/session/Host.h"
#include "core/session/Scheduler.h"
#include "core/state/LoggerState.h"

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

// Runs Connect and waits (up to `limit`) until the logger is connected.
inline bool ConnectUnderLock(Engine& engine, std::mutex& lock, std::chrono::milliseconds limit) {
  {
    std::lock_guard guard(lock);
    engine.Connect();
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::lock_guard guard(lock);
    if (engine.Connected()) return true;
  }
  return false;
}

// Lets the driving thread wait until a download has finished.
class DownloadWaitingHost : public Host {
 public:
  void UpdateDownloadDialog(const std::string& text, bool finished) override {
    std::lock_guard guard(mutex_);
    last_ = text;
    done_ = finished;
    changed_.notify_all();
  }
  void Rearm() {
    std::lock_guard guard(mutex_);
    done_ = false;
  }
  // The final text, or nothing when the download did not finish in time.
  std::optional<std::string> WaitFinished(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, limit, [this] { return done_; })) return std::nullopt;
    return last_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string last_;
  bool done_ = false;
};

// A logger session with downloads plugged in, talking to `port` through
// CSerialPort, every received block handled on the reader thread under
// `lock`.
struct EngineOnPort {
  EngineOnPort(const std::string& port, const std::string& dataFolder) : ports({port}) {
    state->DataFolder = dataFolder;
  }
  // The reader stops before the engine it calls goes.
  ~EngineOnPort() { serial.ClosePort(); }
  EngineOnPort(const EngineOnPort&) = delete;
  EngineOnPort& operator=(const EngineOnPort&) = delete;

  bool Connect(std::chrono::milliseconds limit) { return ConnectUnderLock(engine, lock, limit); }

  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  std::mutex lock;
  CSerialPort serial;
  LockingTransport transport{serial, lock};
  TimersThatNeverFire timers;
  DownloadWaitingHost host;
  FixedPortSource ports;  // Connect tries exactly this port
  LoggerSession session{*state, transport, timers, host, ports, {.operations = true}};
  Engine& engine = session.GetEngine();
  OperationHooks& hooks = session.Operations();
};

}  // namespace tarvin
