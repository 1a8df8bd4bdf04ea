/*
 * Declares the factory for the Birch family profile.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile BirchProfile();

}  // namespace tarvin
