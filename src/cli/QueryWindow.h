#pragma once
#include <string>

#include "core/records/QueryReadings.h"

namespace tarvin {
struct LoggerState;
}

namespace tarvin::cli {

// YYYYMMDDhhmmss as the query pane's date field and time picker would give it;
// anything else leaves the date unchosen (0).
QueryMoment MomentFromArgument(const std::string& text);

// Keeps the readings of the file loaded in `state` stamped from `from` up to,
// not including, `to`, as the query pane does. On refusal prints the
// program's message, sets the exit status and returns false.
bool KeepQueryWindow(LoggerState& state, const std::string& from, const std::string& to);

}  // namespace tarvin::cli
