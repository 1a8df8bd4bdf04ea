/*
 * Describes the Cedar-Duo family as one FamilyProfile whose codec is a static object, valid after
 * the function returns. No realtime decoder is named, so that member keeps its default, and the
 * supported commands are those of DeleteOnly.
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

// Both outcomes are shown in the box style. The takesTimeSet flag has its counterpart in
// CedarDuoPane, which passes a time tip in its PaneInfo.
const ConfigCodec CedarDuoConfig{.decode = DecodeCedarDuoConfigReply,
                                 .success = "Success to setup the logger..",
                                 .successShown = MessageStyle::Box,
                                 .failure = "COMM error!",
                                 .failureShown = MessageStyle::Box,
                                 .after = AfterWrite::Nothing,
                                 .takesTimeSet = true};

}  // namespace

FamilyProfile CedarDuoProfile() {
  return {.family = Family::CedarDuo,
          .handler = &CedarDuoHandler(),
          .setupPane = CedarDuoSetupPane,
          .makeSetupPane = MakeSetupPane<CedarDuoPane>,
          .config = &CedarDuoConfig,
          .download = CedarDuoDownloadPlan,
          .operations = &CommonOperations,
          .supports = DeleteOnly};
}

}  // namespace tarvin
