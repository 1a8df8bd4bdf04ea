/*
 * Assembles the profiles through which the Willow families plug into the program: handler, pane
 * factory, configuration codec, download plan, realtime decoders and delete rules. The four
 * families share the pane and much of the rest, and differ in the tables their profiles point to.
 * Those tables have static lifetime, so the pointers stay valid after a profile is returned by
 * value.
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

const ConfigCodec WillowConfig{.decode = DecodeWillowConfigReply,
                               .success = "Success!",
                               .successShown = MessageStyle::Dialog,
                               .failure = Error004Text,
                               .failureShown = MessageStyle::Dialog,
                               .after = AfterWrite::DeleteWhenOptionOn};
// Differs from WillowConfig in the success text alone; a change to decoding or to the step after a
// write belongs in both.
const ConfigCodec WillowDConfig{.decode = DecodeWillowConfigReply,
                                .success = "Succeed to synchronize the configuration to the logger.",
                                .successShown = MessageStyle::Dialog,
                                .failure = Error004Text,
                                .failureShown = MessageStyle::Dialog,
                                .after = AfterWrite::DeleteWhenOptionOn};

// These types get the Plain delete request, where the rest of the group gets Auto.
bool SendsDeleteAll(std::uint16_t type) { return type == 50 || type == 51 || type == 53; }
// Includes the Plain types, so they are never asked which logs to delete. Types 40 and 41 skip the
// question too, yet still send Auto.
bool HasOnlyAutoLogs(std::uint16_t type) { return type == 40 || type == 41 || SendsDeleteAll(type); }

// The Willow group resends its delete until the logger answers, and asks
// which logs to delete where the type keeps manual logs too.
std::optional<DeleteRule> WillowGroupDelete(std::uint16_t type) {
  // The largest 32-bit value, which makes the resend count endless in practice.
  constexpr std::uint32_t ResendUntilAnswered = 4294967295u;
  // The members are given by position, so their order must match DeleteRule. Type 51 yields Plain
  // without a choice of logs, type 40 Auto without one, and type 2 Auto with one.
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
// Used by both WillowB and WillowC; the second member, which Willow sets, stays at its default.
const DeviceOperationRules WillowBOperations{WillowGroupDelete};

const RealtimeSamples WillowSamples{DecodeWillowSample};
// WillowD also sends samples on its own.
const RealtimeSamples WillowDSamples{DecodeWillowDSample, nullptr, WillowDPushedSampleLength,
                                     DecodeWillowDPushedSample};

}  // namespace

FamilyProfile WillowProfile() {
  return {.family = Family::Willow,
          .handler = &WillowHandler(),
          .setupPane = WillowSetupPane,
          .makeSetupPane = MakeSetupPane<WillowPane>,
          .config = &WillowConfig,
          .download = WillowDownloadPlan,
          .realtime = &WillowSamples,
          .operations = &WillowOperations,
          .supports = DeleteAndRealtime};
}

FamilyProfile WillowBProfile() {
  return {.family = Family::WillowB,
          .handler = &WillowAutoLogsHandler(),
          .setupPane = WillowSetupPane,
          .makeSetupPane = MakeSetupPane<WillowPane>,
          .config = &WillowConfig,
          .download = WillowBDownloadPlan,
          .realtime = &WillowSamples,
          .operations = &WillowBOperations,
          .supports = DeleteAndRealtime};
}

FamilyProfile WillowCProfile() {
  // No codec and no realtime decoders are named, so those members keep their defaults; this fits a
  // handler that ignores every reply.
  return {.family = Family::WillowC,
          .handler = &WillowCHandler(),
          .setupPane = WillowSetupPane,
          .makeSetupPane = MakeSetupPane<WillowPane>,
          .download = WillowBDownloadPlan,
          .operations = &WillowBOperations,
          .supports = DeleteAndRealtime};
}

FamilyProfile WillowDProfile() {
  return {.family = Family::WillowD,
          .handler = &WillowAutoLogsHandler(),
          .setupPane = WillowSetupPane,
          .makeSetupPane = MakeSetupPane<WillowPane>,
          .config = &WillowDConfig,
          .download = WillowDDownloadPlan,
          .realtime = &WillowDSamples,
          .operations = &WillowDOperations(),
          .supports = DeleteAndRealtime};
}

const DeviceOperationRules& WillowDOperations() {
  // A function-local static is built on the first call, so other source files can use it during
  // their own start-up whatever the initialisation order. The rule is the same for each device
  // type and, unlike WillowGroupDelete, has a resend count of 0.
  static const DeviceOperationRules rules{[](std::uint16_t) -> std::optional<DeleteRule> {
    return DeleteRule{DeleteQuestionLower, DeleteRequest::Plain, 115, 1300, 0, true};
  }};
  return rules;
}

}  // namespace tarvin
