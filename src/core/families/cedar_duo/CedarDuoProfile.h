/*
 * Declares the factory for the Cedar-Duo family profile.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile CedarDuoProfile();

}  // namespace tarvin
