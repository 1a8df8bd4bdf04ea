#include "core/families/gas/GasProfile.h"

#include "core/families/FamilyCapabilities.h"
#include "core/families/gas/GasHandler.h"
#include "core/families/gas/GasPane.h"

namespace tarvin {
namespace {

bool GasSupports(FamilyCommand command, std::uint16_t deviceType) {
  switch (command) {
    case FamilyCommand::GprsSetup: return true;
    case FamilyCommand::Calibrate: return deviceType == 64;  // the universal-input type
    default: return DeleteAndRealtime(command, deviceType);
  }
}

}  // namespace

FamilyProfile GasProfile() {
  FamilyProfile profile;
  profile.family = Family::Gas;
  profile.handler = &GasHandler();
  profile.setupPane = Pane::SetupGas;
  profile.makeSetupPane = MakeSetupPane<GasPane>;
  profile.supports = GasSupports;
  return profile;
}

}  // namespace tarvin
