/*
 * Builds the profiles of Spruce and SpruceB. They share the setup pane, the common operations and
 * both decode functions, but each has its own handler, download plan and codec. The codecs set the
 * messages and the step that follows a configuration write, and being static they outlive the
 * profiles that point to them.
 */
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
  FamilyProfile profile;
  profile.family = Family::Spruce;
  profile.handler = &SpruceHandler();
  profile.setupPane = Pane::SetupSpruce;
  profile.makeSetupPane = MakeSetupPane<SprucePane>;
  profile.supports = DeleteOnly;
  // The profile stores the function itself, not a plan; the plan is fetched later by device type.
  profile.download = SpruceDownloadPlan;
  profile.operations = &CommonOperations;
  profile.config = &SpruceConfig;
  return profile;
}

FamilyProfile SpruceBProfile() {
  FamilyProfile profile;
  profile.family = Family::SpruceB;
  profile.handler = &SpruceBHandler();
  // Shares the pane with Spruce, and DecodeSpruceConfigReply refreshes this same pane for both
  // families. Changing it here alone would send the refresh to a pane the profile does not name.
  profile.setupPane = Pane::SetupSpruce;
  profile.makeSetupPane = MakeSetupPane<SprucePane>;
  profile.supports = DeleteOnly;
  profile.download = SpruceBDownloadPlan;
  profile.operations = &CommonOperations;
  profile.config = &SpruceBConfig;
  return profile;
}

}  // namespace tarvin
