/*
 * Declares the factory that returns the CedarOcto family's profile by value.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile CedarOctoProfile();

}  // namespace tarvin
