#pragma once
#include "core/config/RuleSets.h"

namespace tarvin {

// Cedar-Octo's write checks, the first failure alone: intervals and the eight
// channel names; type 81 also checks the offsets; types 80 and 112 check
// their intervals only, under a header.
extern const WriteRules CedarOctoRules;
extern const WriteRules CedarOcto81Rules;
extern const WriteRules CedarOcto80Rules;

}  // namespace tarvin
