// The receive path as a hostile logger drives it: after an identification
// reply of the fuzzer's choosing, a download, realtime sampling or the
// configuration read runs while arbitrary bytes arrive in arbitrary chunks,
// through the block assembler into the session engine, with the timers
// falling due in between.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzInput.h"
#include "LoggerInView.h"
#include "core/config/ConfigSession.h"
#include "core/families/FamilyTable.h"
#include "core/link/BlockAssembler.h"
#include "core/link/Frame.h"
#include "core/operations/OperationHooks.h"
#include "core/session/Engine.h"
#include "core/session/VirtualClock.h"
#include "core/state/LoggerState.h"

namespace {

using namespace tarvin;

// A port that opens and takes every request; a request discards what the
// assembler gathered, as the serial port's purge does.
class FuzzTransport : public Transport {
 public:
  OpenResult OpenPort(const std::string&, std::uint32_t) override { return {OpenStatus::Opened, {}}; }
  void StartReader(TransportSink&) override {}
  void StopReader() override {}
  void ClosePort() override {}
  void Send(const std::uint8_t*, std::size_t) override { purge = true; }
  void SetStreaming(bool on) override { streaming = on; }
  bool streaming = false;
  bool purge = false;
};

class AnsweringHost : public Host {
 public:
  bool AskYesNo(const std::string&, const std::string&) override { return true; }
  bool AskOkCancel(const std::string&) override { return true; }
  ThreeWayAnswer AskThreeWay(const std::string&, const std::string&, const std::string&,
                             const std::string&) override {
    return ThreeWayAnswer::First;
  }
};

constexpr std::size_t IdentLengths[] = {22, 23, 47, 51};

struct Session {
  Session() {
    // Saves fail at once: the folder cannot be made under a device.
    state->DataFolder = "/dev/null/";
    engine.SetDownloadHooks(&operations);
    engine.SetConfigHooks(&config);
  }
  LoggerState* state = &fuzz::FreshState();
  VirtualClock clock;
  FuzzTransport transport;
  AnsweringHost host;
  FixedPortSource ports{{"/dev/ttyFUZZ"}};
  Engine engine{*state, transport, clock, host, ports, Families()};
  OperationHooks operations;
  ConfigSession config{Families()};
  BlockAssembler assembler;
};

void Deliver(Session& s, const std::function<void(const BlockAssembler::BlockHandler&)>& call) {
  call([&s](const std::uint8_t* data, std::size_t length) { s.engine.OnBlock(data, length); });
  if (s.transport.purge) s.assembler.Clear();
  s.transport.purge = false;
}

void Identify(Session& s, fuzz::FuzzInput& in) {
  const std::size_t length = IdentLengths[in.Byte() % std::size(IdentLengths)];
  std::uint8_t data[64] = {1, in.Byte()};
  for (std::size_t i = 2; i < length - EmptyFrameLength; ++i) data[i] = in.Byte();
  std::uint8_t frame[64];
  static constexpr char Serial[SerialLength] = {'F', 'U', 'Z', 'Z', '0', '0', '0', '0', '0', '1'};
  const std::size_t n = BuildFrame(frame, Serial, 'R', std::span(data, length - EmptyFrameLength));
  s.engine.Connect();
  s.engine.OnBlock(frame, n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  fuzz::FuzzInput in(bytes, size);
  Session s;
  Identify(s, in);
  switch (in.Byte() % 4) {
    case 0: s.operations.Download().Start(s.engine, LogChoice::Auto); break;
    case 1: s.operations.Download().Start(s.engine, LogChoice::Manual); break;
    case 2: s.operations.Realtime().Start(s.engine); break;
    default: break;  // the configuration read of the Property command
  }
  while (!in.Empty()) {
    const std::uint8_t control = in.Byte();
    const std::span<const std::uint8_t> chunk = in.Take(1 + control % 64);
    const BlockAssembler::Millis now{s.clock.ElapsedMs()};
    Deliver(s, [&](const auto& onBlock) { s.assembler.Feed(chunk.data(), chunk.size(), s.transport.streaming, now, onBlock); });
    // Now and then the line falls quiet long enough for the timers, or the
    // cable is pulled.
    if (control & 0x80) s.clock.Advance(100 * (control & 0x3F));
    if (control == 0x7F) s.engine.OnPortError();
    Deliver(s, [&](const auto& onBlock) { s.assembler.HandOnDue(BlockAssembler::Millis{s.clock.ElapsedMs()}, onBlock); });
  }
  Deliver(s, [&](const auto& onBlock) { s.assembler.Flush(onBlock); });
  s.clock.Advance(20'000);
  return 0;
}
