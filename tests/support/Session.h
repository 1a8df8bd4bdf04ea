#pragma once
// The logger session wired to simulated loggers on the virtual clock, with a
// host that records what the user would see. No part answers the engine at
// first: tests of the parts (downloads, configuration, accessories) extend it
// and plug in theirs; the engine's own tests record what it hands on
// (support/RecordingHooks.h).
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/link/PortSource.h"
#include "core/logger/LoggerSession.h"
#include "core/session/VirtualClock.h"
#include "core/state/LoggerState.h"
#include "sim/SimulatorTransport.h"
#include "support/RecordingHost.h"
#include "support/TempFolder.h"

namespace tarvin::testing {

struct Session {
  Session() { Wire(); }
  explicit Session(LocalTime start) : clock(start) { Wire(); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Plugs a logger into `port`, which Connect then tries.
  SimulatedLogger& Plug(SimulatedLogger::Model model, const std::string& port = "/dev/ttyACM0") {
    loggers.push_back(std::make_unique<SimulatedLogger>(std::move(model)));
    transport.AttachLogger(port, *loggers.back());
    if (std::find(ports.ports.begin(), ports.ports.end(), port) == ports.ports.end()) ports.ports.push_back(port);
    return *loggers.back();
  }

  // Connects and runs until the engine settles.
  bool ConnectAndSettle() {
    engine.Connect();
    clock.RunUntil([&] { return engine.Connected() && !clock.IsTimerRunning(TimerId::Reply); }, 20000);
    return engine.Connected();
  }

  // Sends TxFrame with timer 2 armed and lets the logger answer.
  void Exchange(std::uint32_t waitMs = 1300, std::uint32_t retries = 2) {
    engine.SendFrame();
    engine.ArmReplyTimer(waitMs, retries);
    clock.Advance(100);
  }

  // The record files saved in the data folder, by name.
  std::vector<std::filesystem::path> SavedFiles() const {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.path() / "Logfiles", error), end; !error && it != end;
         it.increment(error)) {
      files.push_back(it->path().filename());
    }
    return files;
  }

  TempFolder folder;  // the data folder
  std::unique_ptr<LoggerState> state = std::make_unique<LoggerState>();
  VirtualClock clock;
  SimulatorTransport transport{clock};
  RecordingHost host{clock};
  FixedPortSource ports;
  LoggerSession loggerSession{*state, transport, clock, host, ports, {}};
  Engine& engine = loggerSession.GetEngine();
  std::vector<std::unique_ptr<SimulatedLogger>> loggers;

 private:
  void Wire() { state->DataFolder = folder.folderText(); }
};

}  // namespace tarvin::testing
