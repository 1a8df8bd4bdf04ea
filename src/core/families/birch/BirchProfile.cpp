#include "core/families/birch/BirchProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/birch/BirchHandler.h"
#include "core/families/birch/BirchPane.h"

namespace tarvin {
namespace {

bool BirchSupports(FamilyCommand command, std::uint16_t deviceType) {
  return command == FamilyCommand::ChannelsSetup || DeleteAndRealtime(command, deviceType);
}

}  // namespace

FamilyProfile BirchProfile() {
  FamilyProfile profile;
  profile.family = Family::Birch;
  profile.handler = &BirchHandler();
  profile.setupPane = Pane::SetupBirch;
  profile.makeSetupPane = MakeSetupPane<BirchPane>;
  profile.supports = BirchSupports;
  return profile;
}

}  // namespace tarvin
