#pragma once
#include <CLI/CLI.hpp>
#include <chrono>
#include <memory>
#include <map>
#include <optional>
#include <string>

#include "cli/CliSession.h"

namespace tarvin::cli {

// A CLI session with the accessory exchanges plugged in; it hears what each
// exchange reports and waits for it.
class AccessoryCliSession : public AccessoryListener {
 public:
  AccessoryCliSession(const CommonOptions& common, const std::string& port);
  ~AccessoryCliSession() override;

  // Connects; on failure the reason is on standard error and the status 1.
  bool Connect() { return session.Connect(); }
  // Starts an exchange with `send` and waits until it reports `event`, the
  // engine gives up (its message is shown), the logger is gone or `limit`
  // passes. True when the logger confirmed; otherwise the reason is on
  // standard error and the exit status is 1.
  bool Run(AccessoryEvent event, const std::function<bool(Engine&)>& send,
           std::chrono::seconds limit = std::chrono::seconds(30));

  void OnAccessoryEvent(AccessoryEvent event, bool succeeded) override { heard_[event] = succeeded; }

  Engine& GetEngine() { return session.engine; }
  LoggerState& State() { return *session.state; }

  CliSession session;
  AccessorySession& accessories = session.logger.Accessories();

 private:
  std::map<AccessoryEvent, bool> heard_;
};

// A subcommand of an accessory command with the options each one takes:
// --port and --json into `options`.
template <typename Options>
CLI::App* AddAccessoryStep(CLI::App* parent, const std::string& name, const std::string& about,
                           const std::shared_ptr<Options>& options) {
  auto* command = parent->add_subcommand(name, about);
  command->add_option("--port", options->port, "Serial device of the logger (default: every port Connect finds)");
  command->add_flag("--json", options->json, "Print as JSON");
  return command;
}

}  // namespace tarvin::cli
