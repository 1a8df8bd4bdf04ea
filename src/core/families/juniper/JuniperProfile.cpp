#include "core/families/juniper/JuniperProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/juniper/JuniperConfigBlock.h"
#include "core/families/juniper/JuniperHandler.h"
#include "core/families/juniper/JuniperPane.h"
#include "core/families/juniper/JuniperRecords.h"

namespace tarvin {
namespace {

const ConfigCodec JuniperConfig{.decode = DecodeJuniperConfigReply,
                                .success = "",
                                .successShown = MessageStyle::Box,
                                .failure = "Failed to set new configuration to the logger. Please try it again.",
                                .failureShown = MessageStyle::Box,
                                .after = AfterWrite::ClockSet,
                                .takesTimeSet = true};

// Type 23 does not sample in realtime.
bool JuniperSupports(FamilyCommand command, std::uint16_t deviceType) {
  // Realtime is settled here for every type. The other commands are left to DeleteOnly, so a new
  // Juniper command needs its own test before that call.
  if (command == FamilyCommand::Realtime) return deviceType != 23;
  return DeleteOnly(command, deviceType);
}

}  // namespace

FamilyProfile JuniperProfile() {
  return {.family = Family::Juniper,
          .handler = &JuniperHandler(),
          .setupPane = JuniperSetupPane,
          .makeSetupPane = MakeSetupPane<JuniperPane>,
          .config = &JuniperConfig,
          .download = JuniperDownloadPlan,
          .operations = &CommonOperations,
          .supports = JuniperSupports};
}

}  // namespace tarvin
