#pragma once
#include <cstdint>

#include "core/state/FamilyRecords.h"

namespace tarvin {

// Larch's own configuration fields (reached with LarchSettings::Of(state)).
struct LarchSettings : FamilyRecord<LarchSettings> {
  std::int16_t Type76Setting = 0;  // device type 76 only
};

}  // namespace tarvin
