#pragma once
#include "cli/Commands.h"

namespace CLI {
class App;
}

namespace tarvin::cli {

// tarvin-cli identify [--port PATH] [--json] [--trace]: runs Connect and
// prints who answered.
void AddIdentifyCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
