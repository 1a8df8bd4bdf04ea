#pragma once
#include "core/config/RuleSets.h"

namespace tarvin {

// The write checks of the loggers with a start delay (Gas, Birch, Larch):
// intervals and the delay, every failure numbered.
extern const WriteRules StartDelayRules;

}  // namespace tarvin
