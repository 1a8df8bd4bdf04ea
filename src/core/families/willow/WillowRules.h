#pragma once
#include "core/config/RuleSets.h"

namespace tarvin {

// The Willow group's write checks: the first failure alone.
extern const WriteRules WillowRules;

}  // namespace tarvin
