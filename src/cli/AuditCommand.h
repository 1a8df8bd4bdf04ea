#pragma once
#include "cli/Commands.h"

namespace tarvin::cli {

// tarvin-cli audit list|verify|require-reason: the audit trail in the
// archive of the data folder.
void AddAuditCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
