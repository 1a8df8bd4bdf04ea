#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

// Every family's profile, one row each: what the front ends hand the engine
// and the configuration session.
const FamilyTable& Families();

}  // namespace tarvin
