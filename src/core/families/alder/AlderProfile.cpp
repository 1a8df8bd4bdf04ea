/*
 * Assembles the profiles of the two Alder families. Both share the handler, setup pane, operations
 * and configuration codec, and differ only in the family tag and the download plan. The profiles
 * are returned by value but hold pointers, so what they point to has static storage and outlives
 * each copy.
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

// A successful write is followed by the offer to delete logs, which is why the success text is
// OfferDeleteText.
const ConfigCodec AlderConfig{DecodeAlderConfigReply,
                              OfferDeleteText,
                              MessageStyle::Dialog,
                              "Communication errorr, code 06.",
                              MessageStyle::Box,
                              AfterWrite::OfferDelete,
                              true};

}  // namespace

FamilyProfile AlderProfile() {
  FamilyProfile profile;
  profile.family = Family::Alder;
  profile.handler = &AlderHandler();
  profile.setupPane = Pane::SetupAlder;
  profile.makeSetupPane = MakeSetupPane<AlderPane>;
  profile.supports = DeleteOnly;
  profile.download = AlderDownloadPlan;
  profile.operations = &CommonOperations;
  profile.config = &AlderConfig;
  return profile;
}

// A change to the shared parts has to be made in both functions, as neither builds on the other.
FamilyProfile AlderBProfile() {
  FamilyProfile profile;
  profile.family = Family::AlderB;
  profile.handler = &AlderHandler();
  profile.setupPane = Pane::SetupAlder;
  profile.makeSetupPane = MakeSetupPane<AlderPane>;
  profile.supports = DeleteOnly;
  profile.download = AlderBDownloadPlan;
  profile.operations = &CommonOperations;
  profile.config = &AlderConfig;
  return profile;
}

}  // namespace tarvin
