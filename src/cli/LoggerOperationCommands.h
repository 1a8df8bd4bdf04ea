#pragma once
#include "cli/Commands.h"

namespace CLI {
class App;
}

namespace tarvin::cli {

// tarvin-cli download [--port PATH] [--manual] [--json]
void AddDownloadCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli replay DUMP [--manual] [--json]
void AddReplayCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli realtime [--port PATH] --samples N
void AddRealtimeCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli delete [--port PATH] [--yes]
void AddDeleteCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli mode log|standby|stop [--port PATH]
void AddModeCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli factory-reset [--port PATH] [--yes]
void AddFactoryResetCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
