#pragma once
#include <chrono>
#include <vector>

#include "core/link/RawDump.h"
#include "core/link/Transport.h"

namespace tarvin {

// Passes everything through to the real transport and, while recording,
// keeps each port opened, frame sent and block handed to the engine, with
// its time, for a raw dump. Blocks are recorded as the engine receives them
// (on its thread, after the port's framing), so a replay hands the decoders
// exactly what they saw.
class RecordingTransport : public Transport, private TransportSink {
 public:
  explicit RecordingTransport(Transport& inner) : inner_(inner) {}

  // Starts a new recording (dropping the last) or stops recording.
  void Record(bool on);
  bool Recording() const { return recording_; }
  const std::vector<RawEvent>& Events() const { return events_; }
  // Milliseconds since the recording started.
  std::uint64_t ElapsedMs() const;
  // Whether the recording stopped at its size limit.
  bool Overflowed() const { return overflowed_; }

  OpenResult OpenPort(const std::string& port, std::uint32_t baud) override;
  void StartReader(TransportSink& sink) override;
  void StopReader() override { inner_.StopReader(); }
  void ClosePort() override { inner_.ClosePort(); }
  void Send(const std::uint8_t* data, std::size_t length) override;
  void SetStreaming(bool streaming) override { inner_.SetStreaming(streaming); }

 private:
  void OnBlock(const std::uint8_t* data, std::size_t length) override;
  void OnPortError() override;
  void Add(RawEvent event);

  Transport& inner_;
  TransportSink* sink_ = nullptr;
  bool recording_ = false;
  bool overflowed_ = false;
  std::size_t recordedBytes_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::vector<RawEvent> events_;
};

}  // namespace tarvin
