#include "core/families/cedar_duo/CedarDuoProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/cedar_duo/CedarDuoHandler.h"
#include "core/families/cedar_duo/CedarDuoPane.h"

namespace tarvin {
FamilyProfile CedarDuoProfile() {
  FamilyProfile profile;
  profile.family = Family::CedarDuo;
  profile.handler = &CedarDuoHandler();
  profile.setupPane = Pane::SetupCedarDuo;
  profile.makeSetupPane = MakeSetupPane<CedarDuoPane>;
  profile.supports = DeleteOnly;
  return profile;
}

}  // namespace tarvin
