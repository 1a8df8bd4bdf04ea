/*
 * Declares the function that builds the Rowan family's profile by value.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile RowanProfile();

}  // namespace tarvin
