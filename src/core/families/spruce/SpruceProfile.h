/*
 * Declares the functions that build the Spruce and SpruceB profiles.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile SpruceProfile();
FamilyProfile SpruceBProfile();

}  // namespace tarvin
