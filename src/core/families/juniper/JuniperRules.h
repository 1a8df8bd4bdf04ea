#pragma once
#include "core/config/RuleSets.h"

namespace tarvin {

// Juniper's write checks: intervals and the measuring rate, the first failure alone.
extern const WriteRules JuniperRules;

}  // namespace tarvin
