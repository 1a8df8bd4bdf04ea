/*
 * Declares the function that builds the Larch family's profile.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile LarchProfile();

}  // namespace tarvin
