/*
 * Declares access to the one handler that Rowan sessions share.
 */
#pragma once
#include "core/session/FamilyHandler.h"

namespace tarvin {

const FamilyHandler& RowanHandler();

}  // namespace tarvin
