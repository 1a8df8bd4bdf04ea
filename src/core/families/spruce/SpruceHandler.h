#pragma once
#include "core/families/FamilyHandler.h"

namespace tarvin {

const FamilyHandler& SpruceHandler();
const FamilyHandler& SpruceBHandler();

}  // namespace tarvin
