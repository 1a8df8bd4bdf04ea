#pragma once
#include <cstddef>
#include <vector>

#include "core/link/RawDump.h"
#include "core/link/Transport.h"
#include "core/session/VirtualClock.h"

namespace tarvin {

// Stands in for the logger of a raw dump: every port opens, and each frame
// the engine sends is answered with the blocks (and port errors) that
// followed the matching frame of the recording, after the same delays on the
// virtual clock. The engine reacts to the same blocks in the same way, so
// its n-th frame is the n-th frame of the recording; the bytes themselves
// may differ where they carry the computer's clock.
class ReplayTransport : public Transport {
 public:
  ReplayTransport(VirtualClock& clock, std::vector<RawEvent> events);

  // The port of the recording's first open (the one to connect to).
  std::string RecordedPort() const;
  // Whether the engine sent a frame the recording does not reach.
  bool RanOut() const { return ranOut_; }
  std::size_t FramesAnswered() const { return framesAnswered_; }

  OpenResult OpenPort(const std::string& port, std::uint32_t baud) override;
  void StartReader(TransportSink& sink) override { sink_ = &sink; }
  void StopReader() override { sink_ = nullptr; }
  void ClosePort() override { sink_ = nullptr; }
  void Send(const std::uint8_t* data, std::size_t length) override;
  void SetStreaming(bool) override {}

 private:
  VirtualClock& clock_;
  std::vector<RawEvent> events_;
  std::size_t next_ = 0;  // where the search for the next sent frame starts
  std::size_t framesAnswered_ = 0;
  bool ranOut_ = false;
  TransportSink* sink_ = nullptr;
};

}  // namespace tarvin
