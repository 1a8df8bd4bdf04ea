#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "cli/CliSession.h"

namespace tarvin::cli {

// A CLI session with downloads, sampling and the device operations plugged
// in, connected to the logger; the configuration joins at its first read.
class OperationSession {
 public:
  OperationSession(const CommonOptions& common, const std::string& port, bool answerYes = false);

  // Connects; see CliSession::Connect.
  bool Connect() { return session.Connect(); }
  // Reads the logger's configuration (sampling interval, block variant).
  bool ReadConfiguration();
  // Runs the loop until done() holds, the logger is gone or `limit` passed.
  bool RunUntil(const std::function<bool()>& done, std::chrono::seconds limit);
  // Sends what `send` builds and waits for its acknowledgement; true when
  // the logger accepted it.
  bool RunExchange(const std::function<bool(Engine&)>& send);

  CliSession session;
  OperationHooks& hooks = session.logger.Operations();
  ConfigSession& config = session.logger.Configuration();
};

}  // namespace tarvin::cli
