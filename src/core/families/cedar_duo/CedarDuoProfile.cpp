/*
 * Assembles the Cedar-Duo family profile from its handler, setup pane, codec and download plan.
 * The profile is returned by value while the codec and plan are held by pointer, so those must
 * have static storage.
 */
#include "core/families/cedar_duo/CedarDuoProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/cedar_duo/CedarDuoConfigBlock.h"
#include "core/families/cedar_duo/CedarDuoHandler.h"
#include "core/families/cedar_duo/CedarDuoPane.h"
#include "core/families/cedar_duo/CedarDuoRecords.h"

namespace tarvin {
namespace {

// Nothing follows a successful write here, so the success text is a plain statement and not a
// question about deleting logs.
const ConfigCodec CedarDuoConfig{DecodeCedarDuoConfigReply,
                                 "Success to setup the logger..",
                                 MessageStyle::Box,
                                 "COMM error!",
                                 MessageStyle::Box,
                                 AfterWrite::Nothing,
                                 true};

}  // namespace

FamilyProfile CedarDuoProfile() {
  FamilyProfile profile;
  profile.family = Family::CedarDuo;
  profile.handler = &CedarDuoHandler();
  profile.setupPane = Pane::SetupCedarDuo;
  profile.makeSetupPane = MakeSetupPane<CedarDuoPane>;
  profile.supports = DeleteOnly;
  profile.download = CedarDuoDownloadPlan;
  profile.operations = &CommonOperations;
  profile.config = &CedarDuoConfig;
  return profile;
}

}  // namespace tarvin
