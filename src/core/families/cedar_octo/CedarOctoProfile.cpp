/*
 * Describes the Cedar-Octo family as a mix: the pane, configuration codec and sample decoder are
 * its own, while the handler, download plan and operations are borrowed from Willow. A change to
 * those Willow parts therefore reaches Cedar-Octo loggers too. The codec and sample rules are
 * static objects, so the pointers in the returned profile stay valid.
 */
#include "core/families/cedar_octo/CedarOctoProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/cedar_octo/CedarOctoConfigBlock.h"
#include "core/families/cedar_octo/CedarOctoPane.h"
#include "core/families/cedar_octo/CedarOctoSamples.h"
#include "core/families/willow/WillowGroupHandler.h"
#include "core/families/willow/WillowProfile.h"
#include "core/families/willow/WillowRecords.h"
#include "core/operations/RealtimeSamples.h"

namespace tarvin {
namespace {

// The after member ties a delete to the configuration write, subject to an option, so stored logs
// can be affected by a change of settings.
const ConfigCodec CedarOctoConfig{.decode = DecodeCedarOctoConfigReply,
                                  .success = "Success!",
                                  .successShown = MessageStyle::Dialog,
                                  .failure = Error004Text,
                                  .failureShown = MessageStyle::Dialog,
                                  .after = AfterWrite::DeleteWhenOptionOn};

// The last sample is shown in the status bar as well.
const RealtimeSamples CedarOctoSamples{DecodeCedarOctoSample, nullptr, 0, nullptr, true};

}  // namespace

FamilyProfile CedarOctoProfile() {
  // CedarOcto answers in the Willow catalogue, without manual logs.
  return {.family = Family::CedarOcto,
          .handler = &WillowAutoLogsHandler(),
          .setupPane = CedarOctoSetupPane,
          .makeSetupPane = MakeSetupPane<CedarOctoPane>,
          .config = &CedarOctoConfig,
          .download = WillowDDownloadPlan,
          .realtime = &CedarOctoSamples,
          .operations = &WillowDOperations(),
          .supports = DeleteAndRealtime};
}

}  // namespace tarvin
