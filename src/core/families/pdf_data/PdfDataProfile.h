/*
 * Declares the function that builds the PDF-data family's profile by value.
 */
#pragma once
#include "core/session/FamilyProfile.h"

namespace tarvin {

FamilyProfile PdfDataProfile();

}  // namespace tarvin
