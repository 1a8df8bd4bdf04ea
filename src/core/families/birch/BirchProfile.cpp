/*
 * Assembles the Birch family profile from its handler, pane, codec, download plan, sample decoder
 * and delete rule. The profile stores pointers to the constants here, so they must keep static
 * storage.
 */
#include "core/families/birch/BirchProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/birch/BirchConfigBlock.h"
#include "core/families/birch/BirchHandler.h"
#include "core/families/birch/BirchPane.h"
#include "core/families/birch/BirchRecords.h"
#include "core/families/birch/BirchSamples.h"
#include "core/operations/RealtimeSamples.h"

namespace tarvin {
namespace {

// Nothing follows a successful write, and the trailing flag is left out and so takes its default.
const ConfigCodec BirchConfig{DecodeBirchConfigReply, "Success!",           MessageStyle::Dialog,
                              Error004Text,           MessageStyle::Dialog, AfterWrite::Nothing};

// One guarded delete rule serves all device types, so the argument is ignored.
std::optional<DeleteRule> BirchDelete(std::uint16_t) {
  return DeleteRule{DeleteQuestion, DeleteRequest::Guarded, 90, 2600, 2, false};
}
const DeviceOperationRules BirchOperations{BirchDelete};

const RealtimeSamples BirchSamples{DecodeBirchSample};

// Channel setup is supported whatever the device type; other commands are left to
// DeleteAndRealtime, which also sees the type.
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
  profile.download = BirchDownloadPlan;
  profile.realtime = &BirchSamples;
  profile.operations = &BirchOperations;
  profile.config = &BirchConfig;
  return profile;
}

}  // namespace tarvin
