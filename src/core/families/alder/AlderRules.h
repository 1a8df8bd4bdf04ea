#pragma once
#include "core/config/RuleSets.h"

namespace tarvin {

// Alder's write checks by the model of the block read last: models 10 and
// 40 check both intervals with every failure numbered, the others the
// record interval, the first failure alone.
extern const WriteRules AlderRules;
extern const WriteRules AlderModel10Rules;
extern const WriteRules AlderModel40Rules;

}  // namespace tarvin
