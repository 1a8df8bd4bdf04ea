#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/link/BlockAssembler.h"
#include "core/link/Transport.h"
#include "core/session/VirtualClock.h"
#include "sim/SimPieces.h"
#include "sim/SimulatedLogger.h"

namespace tarvin {

// Connects the engine to simulated loggers without threads: what the engine
// sends is answered through the virtual clock a few milliseconds later, so
// replies arrive when the test advances time, never inside Send. Each frame
// arrives as one block, unless SetPieces cuts what the logger sends into
// pieces: those pass through a block assembler as the serial port's reads do.
class SimulatorTransport : public Transport {
 public:
  explicit SimulatorTransport(VirtualClock& clock, std::uint32_t replyDelayMs = 15);

  // A port with a logger behind it (the logger must outlive the transport).
  void AttachLogger(const std::string& port, SimulatedLogger& logger);
  // A port that opens but where nobody answers.
  void AddEmptyPort(const std::string& port);
  // Opening the port fails with this result.
  void RefuseOpen(const std::string& port, OpenResult result);
  // Delivers a block as though the logger sent it unasked.
  void Inject(std::vector<std::uint8_t> block, std::uint32_t delayMs = 0);
  // The port reports an error, as a real one does when the device vanishes.
  void FailPort(std::uint32_t delayMs = 0);
  // Cuts everything the logger sends from now on into these pieces.
  void SetPieces(SimPieces pieces) { cutter_ = SimPieceCutter(pieces); }

  struct Sent {
    std::string port;
    std::uint32_t baud = 0;
    std::uint64_t atMs = 0;
    std::vector<std::uint8_t> bytes;
  };
  const std::vector<Sent>& SentFrames() const { return sent_; }
  void ClearSent() { sent_.clear(); }
  bool ReaderRunning() const { return sink_ != nullptr; }
  bool IsOpen() const { return !openPort_.empty(); }
  bool Streaming() const { return streaming_; }

  OpenResult OpenPort(const std::string& port, std::uint32_t baud) override;
  void StartReader(TransportSink& sink) override;
  void StopReader() override;
  void ClosePort() override;
  void Send(const std::uint8_t* data, std::size_t length) override;
  void SetStreaming(bool streaming) override { streaming_ = streaming; }

 private:
  struct Port {
    SimulatedLogger* logger = nullptr;
    OpenResult refusal{};
    bool refused = false;
  };
  // Posts work that only runs while the same reader still listens.
  void Deliver(std::uint32_t delayMs, std::function<void(TransportSink&)> work);
  // Hands bytes the logger sent to the reader, whole or in pieces.
  void Arrive(std::uint32_t delayMs, std::vector<std::uint8_t> bytes);
  void FeedPieces(TransportSink& sink, const std::vector<std::uint8_t>& bytes);
  // Runs an assembler call; a purge asked for by a block handler meanwhile
  // waits until the call is over. A template: it runs for every piece.
  template <typename Call>
  void Assemble(Call&& call) {
    assembling_ = true;
    call();
    assembling_ = false;
    PurgeIfAsked();
  }
  void PurgeIfAsked();
  void Purge();
  void HandOnWhenDue();

  VirtualClock& clock_;
  std::uint32_t replyDelayMs_;
  std::map<std::string, Port> ports_;
  std::string openPort_;
  std::uint32_t baud_ = 0;
  TransportSink* sink_ = nullptr;
  // Changes whenever the reader stops or the port changes, so replies meant
  // for an earlier reader are dropped as the real port's purge drops them.
  std::uint64_t generation_ = 0;
  bool streaming_ = false;
  std::vector<Sent> sent_;
  SimPieceCutter cutter_;
  BlockAssembler assembler_;
  bool assembling_ = false;
  bool purgeAfterAssembly_ = false;
};

}  // namespace tarvin
