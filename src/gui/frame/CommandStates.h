#pragma once
#include "gui/frame/CommandIds.h"

namespace tarvin {
struct LoggerState;
class Engine;
}  // namespace tarvin

namespace tarvin::gui {

// Whether a command may run now: the logger commands ask the session engine
// (the same rules the command line obeys), the rest look at the readings.
bool CommandEnabled(CommandId id, const LoggerState& state, const Engine& engine);

}  // namespace tarvin::gui
