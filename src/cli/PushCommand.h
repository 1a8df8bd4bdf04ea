#pragma once
#include "cli/Commands.h"

namespace tarvin::cli {

// tarvin-cli push [--to CONNECTION] [--json]: the archive's downloads to the
// fleet's PostgreSQL server.
void AddPushCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
