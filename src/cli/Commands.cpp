/*
 * Builds the command line from the separate registration functions and keeps the one exit status
 * that subcommands report through. A subcommand that never sets the status ends with 0.
 */
#include "cli/Commands.h"

#include <CLI/CLI.hpp>

#include "cli/AccessoryCommands.h"
#include "cli/ConfigCommands.h"
#include "cli/DoctorCommand.h"
#include "cli/ExportCommand.h"
#include "cli/FileCommands.h"
#include "cli/IdentifyCommand.h"
#include "cli/ImportCommand.h"
#include "cli/LoggerOperationCommands.h"
#include "cli/ManagementPasswordCommand.h"
#include "cli/PortsCommand.h"

namespace tarvin::cli {
namespace {
int exitStatus = 0;
}

// The registrations pass this reference on into callbacks that run later, so the common options
// must outlive the parsing of the command line.
void AddCommands(CLI::App& app, const CommonOptions& common) {
  AddInfoCommand(app, common);
  AddDumpCommand(app, common);
  AddQueryCommand(app, common);
  AddConvertCommand(app, common);
  AddStatsCommand(app, common);
  AddPortsCommand(app);
  AddIdentifyCommand(app, common);
  AddDownloadCommand(app, common);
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
}

int ExitStatus() { return exitStatus; }
// The last call wins: a 0 set after a 1 would turn a reported failure back into success.
void SetExitStatus(int status) { exitStatus = status; }

}  // namespace tarvin::cli
