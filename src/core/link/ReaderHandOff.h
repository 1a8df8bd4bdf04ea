#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/link/Transport.h"

namespace tarvin {

// Wraps a port so that what its reader thread receives is handled on the
// engine's thread, one block at a time: the reader waits until the engine has
// handled its block. The front end says how work reaches that thread (the
// window's queued call, the command line's loop). Stopping or closing the port
// releases a waiting reader first (its block is then dropped), so the engine
// never waits on a reader that waits on the engine. A block received on the
// engine's own thread is handled at once.
class ReaderHandOff final : public Transport, private TransportSink {
 public:
  using Poster = std::function<void(std::function<void()>)>;
  // Made on the engine's thread.
  ReaderHandOff(Transport& port, Poster post);
  // Releases a waiting reader and closes the port.
  ~ReaderHandOff() override;
  ReaderHandOff(const ReaderHandOff&) = delete;
  ReaderHandOff& operator=(const ReaderHandOff&) = delete;

  OpenResult OpenPort(const std::string& port, std::uint32_t baud) override;
  void StartReader(TransportSink& sink) override;
  void StopReader() override;
  void ClosePort() override;
  void Send(const std::uint8_t* data, std::size_t length) override { port_.Send(data, length); }
  void SetStreaming(bool streaming) override { port_.SetStreaming(streaming); }

  // Whether blocks are handed over: a reader we started runs.
  bool Accepting() const;

 private:
  // What a posted hand-over checks when it runs, after this object may be gone.
  struct Gate {
    mutable std::mutex lock;
    std::condition_variable handled;
    std::uint64_t generation = 0;  // bumped by every release; stale hand-overs are dropped
    bool accepting = false;
  };

  void OnBlock(const std::uint8_t* data, std::size_t length) override;
  void OnPortError() override;
  // Runs `work` on the engine's thread and waits for it, unless released.
  void HandOver(std::function<void()> work);
  // Wakes a waiting reader and drops its block; `accept` says whether later
  // blocks are handed over.
  void Release(bool accept);

  Transport& port_;
  Poster post_;
  std::thread::id engineThread_;
  std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
  TransportSink* sink_ = nullptr;
};

}  // namespace tarvin
