#include "core/families/willow/WillowProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/willow/WillowGroupHandler.h"
#include "core/families/willow/WillowPane.h"

namespace tarvin {
FamilyProfile WillowProfile() {
  FamilyProfile profile;
  profile.family = Family::Willow;
  profile.handler = &WillowHandler();
  profile.setupPane = Pane::SetupWillow;
  profile.makeSetupPane = MakeSetupPane<WillowPane>;
  profile.supports = DeleteAndRealtime;
  return profile;
}

FamilyProfile WillowBProfile() {
  FamilyProfile profile;
  profile.family = Family::WillowB;
  profile.handler = &WillowAutoLogsHandler();
  profile.setupPane = Pane::SetupWillow;
  profile.makeSetupPane = MakeSetupPane<WillowPane>;
  profile.supports = DeleteAndRealtime;
  return profile;
}

FamilyProfile WillowCProfile() {
  FamilyProfile profile;
  profile.family = Family::WillowC;
  profile.handler = &WillowCHandler();
  profile.setupPane = Pane::SetupWillow;
  profile.makeSetupPane = MakeSetupPane<WillowPane>;
  profile.supports = DeleteAndRealtime;
  return profile;
}

FamilyProfile WillowDProfile() {
  FamilyProfile profile;
  profile.family = Family::WillowD;
  profile.handler = &WillowAutoLogsHandler();
  profile.setupPane = Pane::SetupWillow;
  profile.makeSetupPane = MakeSetupPane<WillowPane>;
  profile.supports = DeleteAndRealtime;
  return profile;
}

}  // namespace tarvin
