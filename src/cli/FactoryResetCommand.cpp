/*
 * Connects to a logger, makes sure its engine offers the factory reset and only then runs the
 * exchange that performs it.
 */
#include <CLI/CLI.hpp>

#include "cli/CliContext.h"
#include "cli/LoggerOperationCommands.h"
#include "cli/OperationSession.h"
#include "core/operations/DeviceOperations.h"

namespace tarvin::cli {
namespace {

struct FactoryResetOptions {
  std::string port;
  bool yes = false;
};

void FactoryReset(const CommonOptions& common, const FactoryResetOptions& options) {
  OperationSession op(common, options.port, options.yes);
  if (!op.Connect()) return;
  // Asked after Connect, because the answer concerns the logger that was reached; one without the
  // command gets the message and no reset.
  if (!op.session.engine.Offers(FamilyCommand::FactoryReset)) {
    Fail("Only loggers of device type 107 can restore their factory setting.");
    return;
  }
  // An exchange that fails sets the exit status to 1 without a further message from this function.
  if (!op.RunExchange([](Engine& engine) { return RestoreFactorySetting(engine); })) SetExitStatus(1);
}

}  // namespace

void AddFactoryResetCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<FactoryResetOptions>();
  auto* command = app.add_subcommand("factory-reset", "Restore the logger's factory setting (device type 107)");
  command->add_option("--port", options->port, "Serial device of the logger (default: every port Connect finds)");
  command->add_flag("--yes", options->yes, "Answer the confirmation with yes");
  command->callback([&common, options] { FactoryReset(common, *options); });
}

}  // namespace tarvin::cli
