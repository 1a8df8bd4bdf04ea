#pragma once
#include "core/families/FamilyHandler.h"

namespace tarvin {

const FamilyHandler& RowanHandler();

}  // namespace tarvin
