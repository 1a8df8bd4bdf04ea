#pragma once
#include "cli/Commands.h"

namespace CLI {
class App;
}

namespace tarvin::cli {

// tarvin-cli config show [--port PATH] [--json]
// tarvin-cli config set [--port PATH] ID=VALUE ... [--yes]
void AddConfigCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli sync-time [--port PATH]
void AddSyncTimeCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
