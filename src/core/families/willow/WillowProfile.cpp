/*
 * Assembles the profiles that tell the rest of the program how to treat four Willow families:
 * which handler, pane, download plan, sample decoder, delete rules and configuration codec to use.
 * Each profile is returned by value but points to objects with static storage, so copies stay
 * valid after the call. The families share one pane class and differ mainly in manual logs, sample
 * layouts and delete rules.
 */
#include "core/families/willow/WillowProfile.h"

#include "core/config/ConfigCodec.h"
#include "core/families/FamilyCapabilities.h"
#include "core/families/willow/WillowConfigBlock.h"
#include "core/families/willow/WillowGroupHandler.h"
#include "core/families/willow/WillowPane.h"
#include "core/families/willow/WillowRecords.h"
#include "core/families/willow/WillowSamples.h"
#include "core/operations/RealtimeSamples.h"

namespace tarvin {
namespace {

const ConfigCodec WillowConfig{DecodeWillowConfigReply, "Success!",
                               MessageStyle::Dialog,    Error004Text,
                               MessageStyle::Dialog,    AfterWrite::DeleteWhenOptionOn};
// Differs from WillowConfig only in the success text; both use the same decoder.
const ConfigCodec WillowDConfig{DecodeWillowConfigReply, "Succeed to synchronize the configuration to the logger.",
                                MessageStyle::Dialog,    Error004Text,
                                MessageStyle::Dialog,    AfterWrite::DeleteWhenOptionOn};

// These types get the Plain delete request; the others in WillowGroupDelete get Auto.
bool SendsDeleteAll(std::uint16_t type) { return type == 50 || type == 51 || type == 53; }
// Types 40 and 41 keep only auto logs yet are still deleted with the Auto request, so the two
// tests can't be merged.
bool HasOnlyAutoLogs(std::uint16_t type) { return type == 40 || type == 41 || SendsDeleteAll(type); }

// The Willow group resends its delete until the logger answers, and asks
// which logs to delete where the type keeps manual logs too.
std::optional<DeleteRule> WillowGroupDelete(std::uint16_t type) {
  // This is the largest 32-bit value, so in practice the resend count does not run out.
  constexpr std::uint32_t ResendUntilAnswered = 4294967295u;
  // Type 51 gets Plain and no question about which logs; type 40 gets Auto and no question; type 4
  // gets Auto and the question.
  return DeleteRule{DeleteQuestion,
                    SendsDeleteAll(type) ? DeleteRequest::Plain : DeleteRequest::Auto,
                    0,
                    1300,
                    ResendUntilAnswered,
                    true,
                    !HasOnlyAutoLogs(type),
                    "Delete Auto-logs, please wait..."};
}
const DeviceOperationRules WillowOperations{WillowGroupDelete, true};
const DeviceOperationRules WillowBOperations{WillowGroupDelete};

const RealtimeSamples WillowSamples{DecodeWillowSample};
// WillowD also sends samples on its own.
const RealtimeSamples WillowDSamples{DecodeWillowDSample, nullptr, WillowDPushedSampleLength,
                                     DecodeWillowDPushedSample};

}  // namespace

FamilyProfile WillowProfile() {
  FamilyProfile profile;
  profile.family = Family::Willow;
  profile.handler = &WillowHandler();
  profile.setupPane = Pane::SetupWillow;
  profile.makeSetupPane = MakeSetupPane<WillowPane>;
  profile.supports = DeleteAndRealtime;
  profile.download = WillowDownloadPlan;
  profile.realtime = &WillowSamples;
  profile.operations = &WillowOperations;
  profile.config = &WillowConfig;
  return profile;
}

// Takes Willow's sample decoder and codec, but pairs the handler without manual logs with a
// download plan that has no manual layout. Those two have to agree.
FamilyProfile WillowBProfile() {
  FamilyProfile profile;
  profile.family = Family::WillowB;
  profile.handler = &WillowAutoLogsHandler();
  profile.setupPane = Pane::SetupWillow;
  profile.makeSetupPane = MakeSetupPane<WillowPane>;
  profile.supports = DeleteAndRealtime;
  profile.download = WillowBDownloadPlan;
  profile.realtime = &WillowSamples;
  profile.operations = &WillowBOperations;
  profile.config = &WillowConfig;
  return profile;
}

// Leaves realtime and config at the defaults of FamilyProfile, since its handler drops every
// block. The download plan and delete rules are those of WillowB.
FamilyProfile WillowCProfile() {
  FamilyProfile profile;
  profile.family = Family::WillowC;
  profile.handler = &WillowCHandler();
  profile.setupPane = Pane::SetupWillow;
  profile.makeSetupPane = MakeSetupPane<WillowPane>;
  profile.supports = DeleteAndRealtime;
  profile.download = WillowBDownloadPlan;
  profile.operations = &WillowBOperations;
  return profile;
}

// Uses its own sample decoders, because its samples can also arrive unasked in a second length.
FamilyProfile WillowDProfile() {
  FamilyProfile profile;
  profile.family = Family::WillowD;
  profile.handler = &WillowAutoLogsHandler();
  profile.setupPane = Pane::SetupWillow;
  profile.makeSetupPane = MakeSetupPane<WillowPane>;
  profile.supports = DeleteAndRealtime;
  profile.download = WillowDDownloadPlan;
  profile.realtime = &WillowDSamples;
  profile.operations = &WillowDOperations();
  profile.config = &WillowDConfig;
  return profile;
}

// The device type is ignored: each type gets the Plain request, with 0 where the Willow group has
// its endless resend count. The last two fields of the rule keep their defaults. The rules are
// built on the first call, so callers in other files don't depend on initialization order.
const DeviceOperationRules& WillowDOperations() {
  static const DeviceOperationRules rules{[](std::uint16_t) -> std::optional<DeleteRule> {
    return DeleteRule{DeleteQuestionLower, DeleteRequest::Plain, 115, 1300, 0, true};
  }};
  return rules;
}

}  // namespace tarvin
