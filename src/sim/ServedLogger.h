#pragma once
// A simulated logger answering on a pseudo-terminal in this process, so the
// real serial code (and tarvin-cli run as a program) can talk to it.
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "core/link/PseudoTerminal.h"
#include "sim/PtyLoggerServer.h"
#include "sim/SimulatedLogger.h"

namespace tarvin {

class ServedLogger {
 public:
  // `serve` adds the answers beyond identification (configuration, readings).
  // `pieces`: how its answers are cut on the wire.
  ServedLogger(SimulatedLogger::Model model, const std::function<void(SimulatedLogger&)>& serve,
               SimPieces pieces = {})
      : logger_(std::move(model)) {
    serve(logger_);
    if (!pty_.Open()) return;
    server_ = std::make_unique<PtyLoggerServer>(logger_, pty_.Master(), pieces);
    serving_ = std::thread([this] { (void)server_->Run(); });
  }
  ~ServedLogger() {
    if (!server_) return;
    server_->Stop();
    serving_.join();
  }
  ServedLogger(const ServedLogger&) = delete;
  ServedLogger& operator=(const ServedLogger&) = delete;

  std::string Port() const { return server_ ? pty_.SlavePath() : std::string(); }
  // Read once the command that used the logger has ended.
  const SimulatedLogger& Logger() const { return logger_; }

 private:
  SimulatedLogger logger_;
  PseudoTerminal pty_;
  std::unique_ptr<PtyLoggerServer> server_;
  std::thread serving_;
};

}  // namespace tarvin
