#pragma once
#include <string>

#include "core/config/ConfigRequest.h"
#include "core/config/WriteOperation.h"

namespace tarvin {

struct LoggerState;

struct RuleReport {
  bool passed = true;
  // The text to show when a rule failed, numbered as the set reports.
  std::string text;
};

// Checks the edited configuration against a model's rules. `now` is the PC's
// local time, which the timed-start rules compare with. Nothing is changed.
RuleReport CheckRules(RuleSet rules, const LoggerState& state, const LocalTime& now);

}  // namespace tarvin
