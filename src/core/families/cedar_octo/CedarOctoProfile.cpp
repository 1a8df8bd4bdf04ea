/*
 * Binds the CedarOcto family to its own setup pane, configuration codec and sample decoder, and
 * borrows the handler, download plan and device operations of the Willow families. The codec and
 * the sample description are constants at file level because the profile keeps just their
 * addresses. They therefore have to outlive each profile handed out.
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

const ConfigCodec CedarOctoConfig{DecodeCedarOctoConfigReply, "Success!",
                                  MessageStyle::Dialog,       Error004Text,
                                  MessageStyle::Dialog,       AfterWrite::DeleteWhenOptionOn};

// The last sample is shown in the status bar as well.
const RealtimeSamples CedarOctoSamples{DecodeCedarOctoSample, nullptr, 0, nullptr, true};

}  // namespace

FamilyProfile CedarOctoProfile() {
  FamilyProfile profile;
  profile.family = Family::CedarOcto;
  // CedarOcto answers in the Willow catalogue, without manual logs.
  profile.handler = &WillowAutoLogsHandler();
  profile.setupPane = Pane::SetupCedarOcto;
  profile.makeSetupPane = MakeSetupPane<CedarOctoPane>;
  profile.supports = DeleteAndRealtime;
  // This stores the function itself, to be asked later with a device type, while the realtime,
  // operations and config members point to finished objects.
  profile.download = WillowDDownloadPlan;
  profile.realtime = &CedarOctoSamples;
  profile.operations = &WillowDOperations();
  profile.config = &CedarOctoConfig;
  return profile;
}

}  // namespace tarvin
