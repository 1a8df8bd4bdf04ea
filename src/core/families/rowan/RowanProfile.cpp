#include "core/families/rowan/RowanProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/rowan/RowanHandler.h"
#include "core/families/rowan/RowanPane.h"

namespace tarvin {
FamilyProfile RowanProfile() {
  FamilyProfile profile;
  profile.family = Family::Rowan;
  profile.handler = &RowanHandler();
  profile.setupPane = Pane::SetupRowan;
  profile.makeSetupPane = MakeSetupPane<RowanPane>;
  profile.supports = DeleteOnly;
  return profile;
}

}  // namespace tarvin
