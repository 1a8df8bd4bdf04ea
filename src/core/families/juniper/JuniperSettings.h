#pragma once
#include <cstdint>

#include "core/state/FamilyRecords.h"

namespace tarvin {

// Juniper's own configuration fields (reached with JuniperSettings::Of(state)).
struct JuniperSettings : FamilyRecord<JuniperSettings> {
  std::uint8_t FireRate = 0;  // infrared measuring rate 1..100
};

}  // namespace tarvin
