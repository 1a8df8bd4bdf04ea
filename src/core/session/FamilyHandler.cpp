/*
 * Supplies the default Property command by delegating to the engine's configuration hooks.
 */
#include "core/session/FamilyHandler.h"

#include "core/session/Engine.h"

namespace tarvin {

void FamilyHandler::StartProperty(Engine& engine) const { engine.Config().StartConfigurationRead(engine); }

}  // namespace tarvin
