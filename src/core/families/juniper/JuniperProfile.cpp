#include "core/families/juniper/JuniperProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/juniper/JuniperHandler.h"
#include "core/families/juniper/JuniperPane.h"

namespace tarvin {
namespace {

// Type 23 does not sample in realtime.
bool JuniperSupports(FamilyCommand command, std::uint16_t deviceType) {
  if (command == FamilyCommand::Realtime) return deviceType != 23;
  return DeleteOnly(command, deviceType);
}

}  // namespace

FamilyProfile JuniperProfile() {
  FamilyProfile profile;
  profile.family = Family::Juniper;
  profile.handler = &JuniperHandler();
  profile.setupPane = Pane::SetupJuniper;
  profile.makeSetupPane = MakeSetupPane<JuniperPane>;
  profile.supports = JuniperSupports;
  return profile;
}

}  // namespace tarvin
