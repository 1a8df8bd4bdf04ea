#pragma once
#include <string>

namespace tarvin {

struct LoggerState;

// What the status bar says of the logger in view: its model (the model text
// its configuration gave, else its device type), its serial number and what
// it is doing, e.g. "SIM-01 DEMO000001: Ready"; "Not connected" without one.
std::string LoggerStatusText(const LoggerState& state, bool connected, bool downloading);

}  // namespace tarvin
