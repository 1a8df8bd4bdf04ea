/*
 * Gives access to the one handler object shared by Juniper loggers.
 */
#pragma once
#include "core/session/FamilyHandler.h"

namespace tarvin {

const FamilyHandler& JuniperHandler();

}  // namespace tarvin
