#include "core/families/alder/AlderProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/alder/AlderHandler.h"
#include "core/families/alder/AlderPane.h"

namespace tarvin {
FamilyProfile AlderProfile() {
  FamilyProfile profile;
  profile.family = Family::Alder;
  profile.handler = &AlderHandler();
  profile.setupPane = Pane::SetupAlder;
  profile.makeSetupPane = MakeSetupPane<AlderPane>;
  profile.supports = DeleteOnly;
  return profile;
}

FamilyProfile AlderBProfile() {
  FamilyProfile profile;
  profile.family = Family::AlderB;
  profile.handler = &AlderHandler();
  profile.setupPane = Pane::SetupAlder;
  profile.makeSetupPane = MakeSetupPane<AlderPane>;
  profile.supports = DeleteOnly;
  return profile;
}

}  // namespace tarvin
