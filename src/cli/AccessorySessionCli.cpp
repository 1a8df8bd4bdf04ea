/*
 * Carries one accessory exchange at a time over a command-line session. The object listens to the
 * accessory events while it lives, sends a request, turns the session's loop until the matching
 * outcome is heard or waiting has become pointless, and reports the result as a bool plus an exit
 * status.
 */
#include "cli/AccessorySessionCli.h"

#include "cli/CliContext.h"

namespace tarvin::cli {

AccessoryCliSession::AccessoryCliSession(const CommonOptions& common, const std::string& port)
    : session(common, port.empty() ? std::nullopt : std::optional(port), {.accessories = true}) {
  accessories.AddListener(this);
}

// Members are destroyed only after this body, so the session and its engine are still usable here.
AccessoryCliSession::~AccessoryCliSession() {
  accessories.Wifi().End(session.engine);
  accessories.RemoveListener(this);
}

bool AccessoryCliSession::Run(AccessoryEvent event, const std::function<bool(Engine&)>& send,
                              std::chrono::seconds limit) {
  // An outcome left by an earlier exchange of the same kind would settle this one at once.
  heard_.erase(event);
  const std::size_t shown = session.host.messages.size();
  if (!send(session.engine)) {
    SetExitStatus(1);  // the refusal's message is on standard error
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  const auto settled = [&] {
    // A message without the event is the engine giving up on the exchange.
    const bool gaveUp = session.host.messages.size() > shown && !session.loop.IsTimerRunning(TimerId::Reply) &&
                        !session.loop.IsTimerRunning(TimerId::Accessory);
    return heard_.contains(event) || gaveUp || !session.engine.Connected() ||
           std::chrono::steady_clock::now() > deadline;
  };
  session.RunUntil(settled, deadline);
  const auto it = heard_.find(event);
  if (it == heard_.end()) {
    if (session.host.messages.size() == shown) Fail("The logger did not answer.");
    SetExitStatus(1);
    return false;
  }
  // The logger answered but refused, so only the status is set here.
  if (!it->second) SetExitStatus(1);
  return it->second;
}

}  // namespace tarvin::cli
