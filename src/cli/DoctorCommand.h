#pragma once
#include "cli/Commands.h"

namespace CLI {
class App;
}

namespace tarvin::cli {

// tarvin-cli doctor [--port PATH ...] [--json]: checks, without changing
// anything, what a user needs to reach loggers and save their readings.
void AddDoctorCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
