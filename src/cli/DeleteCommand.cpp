/*
 * Deletes the logs stored in a logger: connects, then runs DeleteLogs as one exchange of the
 * session. The --yes flag goes to the session, which answers the confirmation with it, so it must
 * be known when the session is made.
 */
#include <CLI/CLI.hpp>

#include "cli/CliContext.h"
#include "cli/LoggerOperationCommands.h"
#include "cli/OperationSession.h"
#include "core/operations/DeviceOperations.h"

namespace tarvin::cli {
namespace {

struct DeleteOptions {
  std::string port;
  bool yes = false;
};

void Delete(const CommonOptions& common, const DeleteOptions& options) {
  OperationSession op(common, options.port, options.yes);
  if (!op.Connect()) return;
  // Nothing is printed here on failure; the exchange's result just becomes the exit status.
  if (!op.RunExchange([](Engine& engine) { return DeleteLogs(engine); })) SetExitStatus(1);
}

}  // namespace

void AddDeleteCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<DeleteOptions>();
  auto* command = app.add_subcommand("delete", "Delete the logs stored in the logger");
  command->add_option("--port", options->port, "Serial device of the logger (default: every port Connect finds)");
  command->add_flag("--yes", options->yes, "Answer the confirmation with yes (Auto for Willow loggers)");
  command->callback([&common, options] { Delete(common, *options); });
}

}  // namespace tarvin::cli
