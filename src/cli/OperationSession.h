#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "cli/CliSession.h"
#include "core/base/Result.h"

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
  // Sets the logger's clock to the PC's local time; the failure says why (the
  // logger's refusal as the host showed it, no answer, or a logger that takes
  // the time only with its configuration).
  Result<void> SyncTime();

  CliSession session;
  OperationHooks& hooks = session.logger.Operations();
  ConfigSession& config = session.logger.Configuration();
};

}  // namespace tarvin::cli
