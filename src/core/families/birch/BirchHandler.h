#pragma once
#include "core/session/FamilyHandler.h"

namespace tarvin {

// Birch: log query then stream (ExpectedReply 94), guarded 'r' delete.
const FamilyHandler& BirchHandler();

}  // namespace tarvin
