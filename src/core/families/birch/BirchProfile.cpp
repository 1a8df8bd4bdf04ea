/*
 * Gathers what the program needs to work with a Birch logger into one FamilyProfile: handler,
 * pane, configuration codec, download plan, sample decoder, delete rule and supported commands.
 * The profile points at constants defined here, which have static storage and so stay valid after
 * BirchProfile returns.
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

const ConfigCodec BirchConfig{.decode = DecodeBirchConfigReply,
                              .success = "Success!",
                              .successShown = MessageStyle::Dialog,
                              .failure = Error004Text,
                              .failureShown = MessageStyle::Dialog,
                              .after = AfterWrite::Nothing};

// The device type is ignored, so each Birch logger gets the same guarded delete rule.
std::optional<DeleteRule> BirchDelete(std::uint16_t) {
  return DeleteRule{DeleteQuestion, DeleteRequest::Guarded, 90, 2600, 2, false};
}
const DeviceOperationRules BirchOperations{BirchDelete};

const RealtimeSamples BirchSamples{DecodeBirchSample};

// ChannelsSetup is accepted for any device type; the other commands are left to DeleteAndRealtime,
// which also gets the type.
bool BirchSupports(FamilyCommand command, std::uint16_t deviceType) {
  return command == FamilyCommand::ChannelsSetup || DeleteAndRealtime(command, deviceType);
}

}  // namespace

FamilyProfile BirchProfile() {
  return {.family = Family::Birch,
          .handler = &BirchHandler(),
          .setupPane = BirchSetupPane,
          .makeSetupPane = MakeSetupPane<BirchPane>,
          .config = &BirchConfig,
          .download = BirchDownloadPlan,
          .realtime = &BirchSamples,
          .operations = &BirchOperations,
          .supports = BirchSupports};
}

}  // namespace tarvin
