/*
 * Declares the factories for the two Alder family profiles.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile AlderProfile();
FamilyProfile AlderBProfile();

}  // namespace tarvin
