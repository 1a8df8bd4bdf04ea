/*
 * Declares the function that builds the Juniper family's profile.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile JuniperProfile();

}  // namespace tarvin
