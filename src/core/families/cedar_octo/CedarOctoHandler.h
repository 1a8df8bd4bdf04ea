#pragma once
#include "core/families/FamilyHandler.h"

namespace tarvin {

// CedarOcto speaks the Willow group's catalogue and deletes with 'r'.
const FamilyHandler& CedarOctoHandler();

}  // namespace tarvin
