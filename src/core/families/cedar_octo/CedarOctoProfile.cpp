#include "core/families/cedar_octo/CedarOctoProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/cedar_octo/CedarOctoPane.h"
#include "core/families/willow/WillowGroupHandler.h"

namespace tarvin {
FamilyProfile CedarOctoProfile() {
  FamilyProfile profile;
  profile.family = Family::CedarOcto;
  // CedarOcto answers in the Willow catalogue, without manual logs.
  profile.handler = &WillowAutoLogsHandler();
  profile.setupPane = Pane::SetupCedarOcto;
  profile.makeSetupPane = MakeSetupPane<CedarOctoPane>;
  profile.supports = DeleteAndRealtime;
  return profile;
}

}  // namespace tarvin
