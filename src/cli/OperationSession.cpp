/*
 * Drives logger operations over a CLI session by turning its event loop until a condition holds,
 * the link drops or a time limit passes. ReadConfiguration and RunExchange both wait through
 * RunUntil, one for the reply timer to stop, the other for the host to record an acknowledgement
 * or a further message. SyncTime builds on RunExchange and takes its failure text from the same
 * message list.
 */
#include "cli/OperationSession.h"

#include "cli/CliSession.h"
#include "core/config/ConfigCodec.h"

namespace tarvin::cli {
namespace {

// An acknowledgement stays unanswered at most this long (the Willow-group
// delete would otherwise resend for ever).
constexpr std::chrono::seconds ExchangeLimit{30};

}  // namespace

OperationSession::OperationSession(const CommonOptions& common, const std::string& port, bool answerYes)
    : session(common, port.empty() ? std::nullopt : std::optional(port), {.operations = true}) {
  session.host.answerYes = answerYes;
}

bool OperationSession::ReadConfiguration() {
  session.logger.StartConfigurationRead();
  // The timer also counts as stopped when the link went down, so the connection is checked again
  // before the read is called a success.
  return RunUntil([this] { return !session.loop.IsTimerRunning(TimerId::Reply); }, ExchangeLimit) &&
         session.engine.Connected();
}

bool OperationSession::RunUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool finished = false;
  session.RunUntil([&] {
    // done() is asked before the link and the deadline, so a condition met on the last turn still
    // returns true.
    finished = done();
    return finished || !session.engine.Connected() || std::chrono::steady_clock::now() > deadline;
  });
  return finished;
}

bool OperationSession::RunExchange(const std::function<bool(Engine&)>& send) {
  CliHost& host = session.host;
  // The count taken before the send tells this exchange's messages from earlier ones: with 2
  // already shown, a third ends the wait.
  const std::size_t shown = host.messages.size();
  // An answer left over from the previous exchange would otherwise end the wait at once.
  host.acknowledged.reset();
  if (!send(session.engine)) return false;
  // A message without an acknowledgement (no answer, a wrong one) ends the
  // exchange as well.
  RunUntil([&host, shown] { return host.acknowledged.has_value() || host.messages.size() > shown; }, ExchangeLimit);
  return host.acknowledged.value_or(false);
}

Result<void> OperationSession::SyncTime() {
  const ConfigCodec* codec = FindConfigCodec(session.engine.Families(), session.state->LoggerFamily);
  if (codec == nullptr || !codec->takesTimeSet) {
    return Failure{"This logger takes the PC's time with its configuration: use tarvin-cli config set --yes."};
  }
  session.logger.Plug({.configuration = true});
  CliHost& host = session.host;
  const std::size_t shown = host.messages.size();
  const bool confirmed = RunExchange([this](Engine& engine) { return config.SyncTime(engine); });
  if (confirmed) return {};
  return Failure{host.messages.size() > shown ? TerminalText(host.messages.back())
                                              : std::string("The logger did not answer the time set.")};
}

}  // namespace tarvin::cli
