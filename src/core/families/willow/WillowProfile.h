#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile WillowProfile();
FamilyProfile WillowBProfile();
FamilyProfile WillowCProfile();
FamilyProfile WillowDProfile();

// WillowD's delete, which CedarOcto shares.
const DeviceOperationRules& WillowDOperations();

}  // namespace tarvin
