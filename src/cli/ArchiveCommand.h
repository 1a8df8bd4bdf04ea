#pragma once
#include "cli/Commands.h"

namespace tarvin::cli {

// tarvin-cli archive list|history|add|check: the archive of the data folder.
void AddArchiveCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
