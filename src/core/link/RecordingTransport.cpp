/*
 * Stands between the engine and the inner transport. Calls go down to the inner transport; blocks
 * and port errors come back up because this object registers itself as the sink and forwards to
 * the caller's sink. Opens, sends, blocks and errors are offered to Add on the way, which keeps
 * them only while recording is on and within the size limit.
 */
#include "core/link/RecordingTransport.h"

namespace tarvin {
namespace {

// Several times the largest download (2 MiB of data in frames of a few
// hundred bytes); a link that keeps talking past it is not recorded further.
constexpr std::size_t MaxRecordedBytes = 64u << 20;

}  // namespace

// Stopping empties the events as well, so Events() has to be read before Record(false).
void RecordingTransport::Record(bool on) {
  recording_ = on;
  overflowed_ = false;
  recordedBytes_ = 0;
  events_.clear();
  start_ = std::chrono::steady_clock::now();
}

std::uint64_t RecordingTransport::ElapsedMs() const {
  const auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void RecordingTransport::Add(RawEvent event) {
  if (!recording_ || overflowed_) return;
  recordedBytes_ += event.bytes.size() + event.port.size();
  // The event that crosses the limit is dropped and so are later ones, however small, so the kept
  // events have no gap.
  if (recordedBytes_ > MaxRecordedBytes) {
    overflowed_ = true;
    return;
  }
  event.atMs = ElapsedMs();
  events_.push_back(std::move(event));
}

OpenResult RecordingTransport::OpenPort(const std::string& port, std::uint32_t baud) {
  OpenResult result = inner_.OpenPort(port, baud);
  if (result) Add({RawEvent::Kind::Open, 0, baud, port, {}});
  return result;
}

void RecordingTransport::StartReader(TransportSink& sink) {
  // Set before the inner reader starts, since a block may arrive at once.
  sink_ = &sink;
  inner_.StartReader(*this);
}

void RecordingTransport::Send(const std::uint8_t* data, std::size_t length) {
  // Recorded before it is sent, so the request stands ahead of its reply.
  Add({RawEvent::Kind::Sent, 0, 0, {}, std::vector<std::uint8_t>(data, data + length)});
  inner_.Send(data, length);
}

void RecordingTransport::OnBlock(const std::uint8_t* data, std::size_t length) {
  Add({RawEvent::Kind::Received, 0, 0, {}, std::vector<std::uint8_t>(data, data + length)});
  if (sink_ != nullptr) sink_->OnBlock(data, length);
}

void RecordingTransport::OnPortError() {
  Add({RawEvent::Kind::PortError, 0, 0, {}, {}});
  if (sink_ != nullptr) sink_->OnPortError();
}

}  // namespace tarvin
