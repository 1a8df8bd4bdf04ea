#pragma once
// An engine with the configuration session installed, wired to one simulated
// logger that serves its family's configuration.
#include <memory>
#include <string>
#include <vector>

#include "core/families/FamilyTable.h"
#include "core/config/ConfigSession.h"
#include "core/session/SessionFixture.h"
#include "sim/SimConfig.h"

namespace tarvin::testing {

class ConfigHost : public RecordingHost {
 public:
  using RecordingHost::RecordingHost;
  bool AskOkCancel(const std::string& text) override {
    asked.push_back(text);
    return ok;
  }
  bool AskYesNo(const std::string& text, const std::string& title) override {
    asked.push_back(text);
    return RecordingHost::AskYesNo(text, title);
  }
  ThreeWayAnswer AskThreeWay(const std::string& text, const std::string&, const std::string&,
                             const std::string&) override {
    asked.push_back(text);
    return ThreeWayAnswer::First;
  }
  void RefreshSetupPane() override { ++refreshes; }

  bool ok = true;
  std::vector<std::string> asked;
  int refreshes = 0;
};

struct ConfigFixture {
  explicit ConfigFixture(SimulatedLogger::Model model) {
    engine.SetConfigHooks(&config);
    state->FirstConnectPending = true;
    logger = std::make_unique<SimulatedLogger>(std::move(model));
    transport.AttachLogger("/dev/ttyACM0", *logger);
    ports.ports = {"/dev/ttyACM0"};
    ServeConfiguration(*logger, sim);
  }

  // Connects; the Property command that follows reads the configuration.
  bool Connect() {
    engine.Connect();
    Settle();
    return engine.Connected();
  }
  void Settle() { clock.RunUntil([&] { return !clock.IsTimerRunning(TimerId::Reply); }, 30000); }
  WriteState Write() {
    const WriteState started = config.Write(engine);
    Settle();
    return started;
  }
  ConfigPane& Pane() { return *config.PaneInView(engine); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : host.messages) texts.push_back(m.text);
    return texts;
  }
  std::vector<std::uint8_t> SentCodes() const {
    std::vector<std::uint8_t> codes;
    for (const auto& sent : transport.SentFrames()) codes.push_back(sent.bytes.at(14));
    return codes;
  }

  std::shared_ptr<SimConfig> sim = std::make_shared<SimConfig>();
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  VirtualClock clock;
  SimulatorTransport transport{clock};
  ConfigHost host{clock};
  FixedPortSource ports;
  ConfigSession config{Families()};
  Engine engine{*state, transport, clock, host, ports, Families()};
  std::unique_ptr<SimulatedLogger> logger;
};

}  // namespace tarvin::testing
