#pragma once
#include "cli/Commands.h"

namespace tarvin::cli {

// `acknowledge FILE --excursion N --comment TEXT`: an excursion declared over,
// kept in the audit trail tied to the record.
void AddAcknowledgeCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
