#pragma once
#include "core/config/RuleSets.h"

namespace tarvin {

// The mass-storage logger's write checks: intervals, limits and the timed
// start, every failure numbered.
extern const WriteRules PdfDataRules;

}  // namespace tarvin
