#pragma once
// A session with the configuration installed, connected to one simulated
// logger that serves its family's configuration.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigSession.h"
#include "sim/SimConfig.h"
#include "support/Session.h"

namespace tarvin::testing {

struct ConfigFixture : Session {
  explicit ConfigFixture(SimulatedLogger::Model model) : logger(&Plug(std::move(model))) {
    loggerSession.Plug({.configuration = true});
    state->FirstConnectPending = true;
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
  std::vector<std::uint8_t> SentCodes() const {
    std::vector<std::uint8_t> codes;
    for (const auto& sent : transport.SentFrames()) codes.push_back(sent.bytes.at(14));
    return codes;
  }

  std::shared_ptr<SimConfig> sim = std::make_shared<SimConfig>();
  ConfigSession& config = loggerSession.Configuration();
  SimulatedLogger* logger;
};

}  // namespace tarvin::testing
