#include "core/families/larch/LarchProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/larch/LarchConfigBlock.h"
#include "core/families/larch/LarchHandler.h"
#include "core/families/larch/LarchPane.h"
#include "core/families/larch/LarchRecords.h"
#include "core/families/larch/LarchSamples.h"
#include "core/operations/RealtimeSamples.h"

namespace tarvin {
namespace {

// Types 145-147 keep their temperature unit apart from the block.
const SeparateUnit LarchUnit{DecodeLarchUnitReply, HasSeparateTemperatureUnit, LarchUnitWriteRequest};
// The after setting and the unit pointer belong together: the four functions in LarchUnit read and
// write the unit for types 145 to 147, which the block itself does not carry.
const ConfigCodec LarchConfig{.decode = DecodeLarchConfigReply,
                              .success = "Successfully setup the logger.",
                              .successShown = MessageStyle::Box,
                              .failure = "Communication errorr, code 09.",
                              .failureShown = MessageStyle::Box,
                              .after = AfterWrite::SeparateUnitOrMessage,
                              .unit = &LarchUnit};

// Larch deletes all logs with the serial-number guard.
std::optional<DeleteRule> LarchDelete(std::uint16_t) {
  // The device type is ignored, so every Larch logger gets the same rule.
  return DeleteRule{DeleteQuestionLower, DeleteRequest::Guarded, 115, 1300, 0, true};
}
const DeviceOperationRules LarchOperations{LarchDelete};

// Larch asks for its samples with a request of its own.
const RealtimeSamples LarchSamples{DecodeLarchSample, BuildLarchRealtimeRequest};

// Commands named in the switch are settled here; anything else is left to DeleteOnly. A factory
// reset is thus offered for type 107 alone, whose reply LarchHandler completes.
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
  return {.family = Family::Larch,
          .handler = &LarchFamilyHandler(),
          .setupPane = LarchSetupPane,
          .makeSetupPane = MakeSetupPane<LarchPane>,
          .config = &LarchConfig,
          .download = LarchDownloadPlan,
          .realtime = &LarchSamples,
          .operations = &LarchOperations,
          .supports = LarchSupports};
}

}  // namespace tarvin
