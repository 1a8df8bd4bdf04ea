#include "core/families/larch/LarchProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/larch/LarchHandler.h"
#include "core/families/larch/LarchPane.h"

namespace tarvin {
namespace {

bool LarchSupports(FamilyCommand command, std::uint16_t deviceType) {
  switch (command) {
    case FamilyCommand::Realtime: return deviceType != 97;  // the eight-channel type does not
    case FamilyCommand::LoggingModes:
    case FamilyCommand::GprsSetup: return true;
    case FamilyCommand::FactoryReset: return deviceType == 107;  // the only type with a factory setting
    default: return DeleteOnly(command, deviceType);
  }
}

}  // namespace

FamilyProfile LarchProfile() {
  FamilyProfile profile;
  profile.family = Family::Larch;
  profile.handler = &LarchFamilyHandler();
  profile.setupPane = Pane::SetupLarch;
  profile.makeSetupPane = MakeSetupPane<LarchPane>;
  profile.supports = LarchSupports;
  return profile;
}

}  // namespace tarvin
