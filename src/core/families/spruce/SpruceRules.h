#pragma once
#include "core/config/RuleSets.h"

namespace tarvin {

// Spruce's write checks: limits, offsets, intervals and the start, every
// failure numbered.
extern const WriteRules SpruceRules;

}  // namespace tarvin
