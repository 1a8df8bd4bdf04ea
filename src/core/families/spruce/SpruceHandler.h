/*
 * Declares access to the shared handlers of Spruce and SpruceB.
 */
#pragma once
#include "core/session/FamilyHandler.h"

namespace tarvin {

const FamilyHandler& SpruceHandler();
const FamilyHandler& SpruceBHandler();

}  // namespace tarvin
