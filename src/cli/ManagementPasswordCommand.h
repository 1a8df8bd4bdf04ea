#pragma once
#include "cli/Commands.h"

namespace tarvin::cli {

// management-password: reads a new management password from standard input
// and stores only its salted hash in the text settings file.
void AddManagementPasswordCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
