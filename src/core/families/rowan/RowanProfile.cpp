/*
 * Ties the Rowan parts together for the session: handler, pane, download plan and configuration
 * codec. The codec and the handler are static objects, so the profile can hold plain pointers to
 * them.
 */
#include "core/families/rowan/RowanProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/rowan/RowanConfigBlock.h"
#include "core/families/rowan/RowanHandler.h"
#include "core/families/rowan/RowanPane.h"
#include "core/families/rowan/RowanRecords.h"

namespace tarvin {
namespace {

// Filled by position, so the order must match the fields of ConfigCodec. After a successful write
// the user is offered to delete the logs.
const ConfigCodec RowanConfig{DecodeRowanConfigReply,
                              OfferDeleteText,
                              MessageStyle::Dialog,
                              "Communication errorr, code 06.",
                              MessageStyle::Box,
                              AfterWrite::OfferDelete,
                              true};

}  // namespace

FamilyProfile RowanProfile() {
  FamilyProfile profile;
  profile.family = Family::Rowan;
  profile.handler = &RowanHandler();
  profile.setupPane = Pane::SetupRowan;
  profile.makeSetupPane = MakeSetupPane<RowanPane>;
  profile.supports = DeleteOnly;
  profile.download = RowanDownloadPlan;
  profile.operations = &CommonOperations;
  profile.config = &RowanConfig;
  return profile;
}

}  // namespace tarvin
