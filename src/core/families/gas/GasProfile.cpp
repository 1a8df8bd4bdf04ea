#include "core/families/gas/GasProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/gas/GasConfigBlock.h"
#include "core/families/gas/GasHandler.h"
#include "core/families/gas/GasPane.h"
#include "core/families/gas/GasRecords.h"
#include "core/families/gas/GasSamples.h"
#include "core/operations/RealtimeSamples.h"

namespace tarvin {
namespace {

const ConfigCodec GasConfig{.decode = DecodeGasConfigReply,
                            .success = "Success!",
                            .successShown = MessageStyle::Dialog,
                            .failure = Error004Text,
                            .failureShown = MessageStyle::Dialog,
                            .after = AfterWrite::DeleteWhenOptionOn};

// The device type is ignored, so one delete rule serves the whole family.
std::optional<DeleteRule> GasDelete(std::uint16_t) {
  return DeleteRule{DeleteQuestion, DeleteRequest::Plain, 90, 2600, 2, false};
}
const DeviceOperationRules GasOperations{GasDelete};

const RealtimeSamples GasSamples{DecodeGasSample};

// Two commands are decided here, and the rest fall through to the rule shared with other families.
bool GasSupports(FamilyCommand command, std::uint16_t deviceType) {
  switch (command) {
    case FamilyCommand::GprsSetup: return true;
    case FamilyCommand::Calibrate: return deviceType == 64;  // the universal-input type
    default: return DeleteAndRealtime(command, deviceType);
  }
}

}  // namespace

FamilyProfile GasProfile() {
  return {.family = Family::Gas,
          .handler = &GasHandler(),
          .setupPane = GasSetupPane,
          .makeSetupPane = MakeSetupPane<GasPane>,
          .config = &GasConfig,
          .download = GasDownloadPlan,
          .realtime = &GasSamples,
          .operations = &GasOperations,
          .supports = GasSupports};
}

}  // namespace tarvin
