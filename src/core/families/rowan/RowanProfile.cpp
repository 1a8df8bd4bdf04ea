#include "core/families/rowan/RowanProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/rowan/RowanConfigBlock.h"
#include "core/families/rowan/RowanHandler.h"
#include "core/families/rowan/RowanPane.h"
#include "core/families/rowan/RowanRecords.h"

namespace tarvin {
namespace {

const ConfigCodec RowanConfig{.decode = DecodeRowanConfigReply,
                              .success = OfferDeleteText,
                              .successShown = MessageStyle::Dialog,
                              .failure = "Communication errorr, code 06.",
                              .failureShown = MessageStyle::Box,
                              .after = AfterWrite::OfferDelete,
                              .takesTimeSet = true};

}  // namespace

FamilyProfile RowanProfile() {
  return {.family = Family::Rowan,
          .handler = &RowanHandler(),
          .setupPane = RowanSetupPane,
          .makeSetupPane = MakeSetupPane<RowanPane>,
          .config = &RowanConfig,
          .download = RowanDownloadPlan,
          .operations = &CommonOperations,
          .supports = DeleteOnly};
}

}  // namespace tarvin
