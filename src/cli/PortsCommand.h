#pragma once

namespace CLI {
class App;
}

namespace tarvin::cli {

// tarvin-cli ports [--json]: the serial ports Connect tries, in order.
void AddPortsCommand(CLI::App& app);

}  // namespace tarvin::cli
