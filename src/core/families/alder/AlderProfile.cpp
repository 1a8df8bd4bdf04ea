/*
 * Assembles the profiles of the Alder and AlderB families from their shared handler, pane,
 * configuration codec and operations. The profiles differ in the family value and the download
 * plan.
 */
#include "core/families/alder/AlderProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/alder/AlderConfigBlock.h"
#include "core/families/alder/AlderHandler.h"
#include "core/families/alder/AlderPane.h"
#include "core/families/alder/AlderRecords.h"

namespace tarvin {
namespace {

// Both families use this codec, because a decoded reply can turn an Alder connection into AlderB
// and the following write must still work the same way.
const ConfigCodec AlderConfig{.decode = DecodeAlderConfigReply,
                              .success = OfferDeleteText,
                              .successShown = MessageStyle::Dialog,
                              .failure = "Communication errorr, code 06.",
                              .failureShown = MessageStyle::Box,
                              .after = AfterWrite::OfferDelete,
                              .takesTimeSet = true};

}  // namespace

FamilyProfile AlderProfile() {
  return {.family = Family::Alder,
          .handler = &AlderHandler(),
          .setupPane = AlderSetupPane,
          .makeSetupPane = MakeSetupPane<AlderPane>,
          .config = &AlderConfig,
          .download = AlderDownloadPlan,
          .operations = &CommonOperations,
          .supports = DeleteOnly};
}

// Keeps Alder's pane and handler, so a family change during a configuration read leaves both in
// place while downloads switch to the segmented decoder.
FamilyProfile AlderBProfile() {
  return {.family = Family::AlderB,
          .handler = &AlderHandler(),
          .setupPane = AlderSetupPane,
          .makeSetupPane = MakeSetupPane<AlderPane>,
          .config = &AlderConfig,
          .download = AlderBDownloadPlan,
          .operations = &CommonOperations,
          .supports = DeleteOnly};
}

}  // namespace tarvin
