#include "core/families/spruce/SpruceProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/spruce/SpruceHandler.h"
#include "core/families/spruce/SprucePane.h"

namespace tarvin {
FamilyProfile SpruceProfile() {
  FamilyProfile profile;
  profile.family = Family::Spruce;
  profile.handler = &SpruceHandler();
  profile.setupPane = Pane::SetupSpruce;
  profile.makeSetupPane = MakeSetupPane<SprucePane>;
  profile.supports = DeleteOnly;
  return profile;
}

FamilyProfile SpruceBProfile() {
  FamilyProfile profile;
  profile.family = Family::SpruceB;
  profile.handler = &SpruceBHandler();
  profile.setupPane = Pane::SetupSpruce;
  profile.makeSetupPane = MakeSetupPane<SprucePane>;
  profile.supports = DeleteOnly;
  return profile;
}

}  // namespace tarvin
