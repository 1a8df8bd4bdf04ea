/*
 * Moves each call from the port's reader thread to the thread this object lives in, and blocks the
 * reader until the call is done. HandOver queues the work and waits on a condition variable;
 * Release changes the generation, which both ends that wait and makes queued work stale.
 */
#include "gui/session/QueuedTransport.h"

#include <QMetaObject>
#include <QThread>
#include <memory>
#include <vector>

namespace tarvin::gui {

QueuedTransport::QueuedTransport(Transport& port, QObject* parent) : QObject(parent), port_(port) {}

QueuedTransport::~QueuedTransport() {
  Release(false);
  port_.ClosePort();
}

void QueuedTransport::Release(bool accept) {
  std::lock_guard guard(lock_);
  accepting_ = accept;
  ++generation_;
  handled_.notify_all();
}

OpenResult QueuedTransport::OpenPort(const std::string& port, std::uint32_t baud) {
  Release(false);
  return port_.OpenPort(port, baud);
}

void QueuedTransport::StartReader(TransportSink& sink) {
  Release(false);
  sink_ = &sink;
  Release(true);
  port_.StartReader(*this);
}

void QueuedTransport::StopReader() {
  Release(false);
  port_.StopReader();
}

void QueuedTransport::ClosePort() {
  Release(false);
  port_.ClosePort();
}

template <typename Work>
void QueuedTransport::HandOver(Work work) {
  // Already on the target thread: queuing and then waiting here would block the very thread that
  // has to run the work.
  if (QThread::currentThread() == thread()) {
    work();
    return;
  }
  std::unique_lock guard(lock_);
  if (!accepting_) return;
  const std::uint64_t generation = generation_;
  auto done = std::make_shared<bool>(false);
  QMetaObject::invokeMethod(
      this,
      [this, work, generation, done] {
        {
          std::lock_guard check(lock_);
          // The check's lock ends before the work runs, because the work may stop or close the
          // port, and Release takes the same non-recursive mutex.
          if (generation != generation_) return;
        }
        work();
        std::lock_guard finish(lock_);
        *done = true;
        handled_.notify_all();
      },
      Qt::QueuedConnection);
  handled_.wait(guard, [&] { return *done || generation != generation_; });
}

void QueuedTransport::OnBlock(const std::uint8_t* data, std::size_t length) {
  if (sink_ == nullptr) return;
  // Copied because a released reader returns while the queued call still exists.
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(data, data + length);
  TransportSink* sink = sink_;
  HandOver([sink, bytes] { sink->OnBlock(bytes->data(), bytes->size()); });
}

void QueuedTransport::OnPortError() {
  if (sink_ == nullptr) return;
  TransportSink* sink = sink_;
  HandOver([sink] { sink->OnPortError(); });
}

}  // namespace tarvin::gui
