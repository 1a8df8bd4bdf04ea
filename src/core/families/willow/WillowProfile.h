#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile WillowProfile();
FamilyProfile WillowBProfile();
FamilyProfile WillowCProfile();
FamilyProfile WillowDProfile();

}  // namespace tarvin
