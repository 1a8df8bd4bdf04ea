/*
 * Declares the factory that returns the gas family's profile by value.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile GasProfile();

}  // namespace tarvin
