#include "core/families/spruce/SpruceProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/spruce/SpruceConfigBlock.h"
#include "core/families/spruce/SpruceHandler.h"
#include "core/families/spruce/SprucePane.h"
#include "core/families/spruce/SpruceRecords.h"

namespace tarvin {
namespace {

// Both keep their realtime refresh interval apart from the block.
const ConfigCodec SpruceConfig{.decode = DecodeSpruceConfigReply,
                               .success = "",
                               .successShown = MessageStyle::Box,
                               .failure = "COMM error!",
                               .failureShown = MessageStyle::Box,
                               .after = AfterWrite::RefreshIntervalThenClock,
                               .takesTimeSet = true,
                               .decodeRefreshInterval = DecodeSpruceRefreshIntervalReply};
// A successful write leads to the offer to delete the logs, hence the question in the text and the
// dialog style. The Spruce codec goes on with the refresh interval and the clock instead.
const ConfigCodec SpruceBConfig{.decode = DecodeSpruceConfigReply,
                                .success =
                                    "Successfully to set new configuration to the logger.\r\nWould you like "
                                    "to delete all the logs from the logger?",
                                .successShown = MessageStyle::Dialog,
                                .failure = "Communication errorr, code 02.",
                                .failureShown = MessageStyle::Box,
                                .after = AfterWrite::OfferDelete,
                                .takesTimeSet = true,
                                .decodeRefreshInterval = DecodeSpruceRefreshIntervalReply};

}  // namespace

FamilyProfile SpruceProfile() {
  return {.family = Family::Spruce,
          .handler = &SpruceHandler(),
          .setupPane = SpruceSetupPane,
          .makeSetupPane = MakeSetupPane<SprucePane>,
          .config = &SpruceConfig,
          .download = SpruceDownloadPlan,
          .operations = &CommonOperations,
          .supports = DeleteOnly};
}

FamilyProfile SpruceBProfile() {
  return {.family = Family::SpruceB,
          .handler = &SpruceBHandler(),
          .setupPane = SpruceSetupPane,
          .makeSetupPane = MakeSetupPane<SprucePane>,
          .config = &SpruceBConfig,
          .download = SpruceBDownloadPlan,
          .operations = &CommonOperations,
          .supports = DeleteOnly};
}

}  // namespace tarvin
