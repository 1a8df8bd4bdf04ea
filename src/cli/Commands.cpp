/*
 * Registers the program's subcommands and settles its exit status. Two variables shared across the
 * file carry the state: the status a subcommand sets while running, and the list of commands
 * marked through SendsValues. Marking has to happen before ParseErrorStatus is asked, since a
 * command not yet in the list gets the ordinary failure status.
 */
#include "cli/Commands.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <vector>

#include "cli/AccessoryCommands.h"
#include "cli/ArchiveCommand.h"
#include "cli/AttestationCommands.h"
#include "cli/AuditCommand.h"
#include "cli/CollectCommands.h"
#include "cli/ConfigCommands.h"
#include "cli/DoctorCommand.h"
#include "cli/ExportCommand.h"
#include "cli/FileCommands.h"
#include "cli/IdentifyCommand.h"
#include "cli/ImportCommand.h"
#include "cli/LoggerOperationCommands.h"
#include "cli/ManagementPasswordCommand.h"
#include "cli/PortsCommand.h"
#include "cli/PushCommand.h"
#include "cli/SealCommands.h"

namespace tarvin::cli {
namespace {
int exitStatus = 0;
std::vector<const CLI::App*> sendingValues;

// The last subcommand the command line chose.
const CLI::App& Chosen(const CLI::App& app) {
  // Descends one level at a time through the subcommands parsed, so a nested command wins over its
  // parent; with none chosen the result is `app` itself.
  const CLI::App* chosen = &app;
  for (std::vector<CLI::App*> under = chosen->get_subcommands(); !under.empty(); under = chosen->get_subcommands()) {
    chosen = under.back();
  }
  return *chosen;
}

}  // namespace

void AddCommands(CLI::App& app, const CommonOptions& common) {
  AddInfoCommand(app, common);
  AddDumpCommand(app, common);
  AddQueryCommand(app, common);
  AddConvertCommand(app, common);
  AddStatsCommand(app, common);
  AddAcknowledgeCommand(app, common);
  AddVerifyCommand(app, common);
  AddKeysCommand(app, common);
  AddPortsCommand(app);
  AddIdentifyCommand(app, common);
  AddDownloadCommand(app, common);
  AddCollectCommand(app, common);
  AddNotifyCommand(app, common);
  AddCollectRuleCommand(app);
  AddReplayCommand(app, common);
  AddRealtimeCommand(app, common);
  AddDeleteCommand(app, common);
  AddModeCommand(app, common);
  AddFactoryResetCommand(app, common);
  AddConfigCommand(app, common);
  AddSyncTimeCommand(app, common);
  AddExportCommand(app, common);
  AddImportCommand(app, common);
  AddManagementPasswordCommand(app, common);
  AddDoctorCommand(app, common);
  AddGsmCommand(app, common);
  AddGprsCommand(app, common);
  AddWifiCommand(app, common);
  AddChannelsCommand(app, common);
  AddCo2CalibrationCommand(app, common);
  AddArchiveCommand(app, common);
  AddAuditCommand(app, common);
  AddPushCommand(app, common);
}

void SendsValues(CLI::App* command) { sendingValues.push_back(command); }

int ParseErrorStatus(const CLI::App& app, const CLI::ParseError& error) {
  // CLI11 also reports --help and --version by throwing a ParseError, with the success code.
  if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return 0;
  // Only a value that fails conversion or validation counts as bad; a missing required option, for
  // example, exits 1 even for a marked command.
  const bool badValue = dynamic_cast<const CLI::ConversionError*>(&error) != nullptr ||
                        dynamic_cast<const CLI::ValidationError*>(&error) != nullptr;
  // Matched by address against the innermost command, so marking a parent does not cover its
  // subcommands.
  const bool sends = std::find(sendingValues.begin(), sendingValues.end(), &Chosen(app)) != sendingValues.end();
  return badValue && sends ? ExitUnsendable : ExitFailed;
}

int ExitStatus() { return exitStatus; }
// The last call wins; the status stays 0 if nothing sets it.
void SetExitStatus(int status) { exitStatus = status; }

}  // namespace tarvin::cli
