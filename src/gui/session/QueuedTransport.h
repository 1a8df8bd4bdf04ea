#pragma once
#include <QObject>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "core/link/Transport.h"

namespace tarvin::gui {

// Wraps the serial port so that what its reader thread receives is handled on
// the window's thread, one block at a time: the reader waits until the engine
// has handled its block. Stopping or closing the port releases a waiting
// reader first (its block is then dropped), so the window never waits on a
// reader that waits on the window.
class QueuedTransport final : public QObject, public Transport, private TransportSink {
  Q_OBJECT
 public:
  explicit QueuedTransport(Transport& port, QObject* parent = nullptr);
  ~QueuedTransport() override;

  OpenResult OpenPort(const std::string& port, std::uint32_t baud) override;
  void StartReader(TransportSink& sink) override;
  void StopReader() override;
  void ClosePort() override;
  void Send(const std::uint8_t* data, std::size_t length) override { port_.Send(data, length); }
  void SetStreaming(bool streaming) override { port_.SetStreaming(streaming); }

 private:
  void OnBlock(const std::uint8_t* data, std::size_t length) override;
  void OnPortError() override;
  // Runs `work` on the window's thread and waits for it, unless released.
  template <typename Work>
  void HandOver(Work work);
  // Wakes a waiting reader and drops its block; `accept` says whether later
  // blocks are handed over (only while a reader we started runs).
  void Release(bool accept);

  Transport& port_;
  TransportSink* sink_ = nullptr;
  std::mutex lock_;
  std::condition_variable handled_;
  std::uint64_t generation_ = 0;  // bumped by every release; stale hand-overs are dropped
  bool accepting_ = false;
};

}  // namespace tarvin::gui
