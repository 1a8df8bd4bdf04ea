#pragma once
#include "core/config/RuleSets.h"

namespace tarvin {

// Cedar-Duo's write checks: intervals and both channel names, the first failure alone.
extern const WriteRules CedarDuoRules;

}  // namespace tarvin
