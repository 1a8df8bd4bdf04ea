/*
 * Holds the interval checks made before an Alder write. AlderPane::ChooseWrite selects one of the
 * three rule sets by model; models 20 and 30 and the generic block share AlderRules.
 */
#include "core/families/alder/AlderRules.h"

#include "core/families/alder/AlderSettings.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

RuleReport CheckAlder(const LoggerState& s, const LocalTime&) {
  RuleFailures f;
  f.Check(InRange(s.LogInterval, 2, 86400), RecordRange2Rule);
  // Only a block that carried a sampling interval (the 72-byte reply) has one to check.
  if (AlderSettings::Of(s).SamplingInBlock != 0) f.Check(s.LogInterval >= s.SamplingInterval, LogNotBelowSamplingRule);
  return f.First();
}

// Each check runs whatever the earlier ones found. Sampling 250 with logging 100 fails the first
// and third checks, and both are reported; sampling 60 with logging 60 passes, as equal intervals
// are allowed.
RuleReport CheckModel10(const LoggerState& s, const LocalTime&) {
  RuleFailures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), "\r\n%d. The sampling interval is invalid, and it must be in [1,240].");
  f.Check(InRange(s.LogInterval, 2, 86400), "\r\n%d. The logging interval is invalid, and it must be in [2,86400].");
  f.Check(s.LogInterval >= s.SamplingInterval,
          "\r\n%d. Invalid configuration. The logging interval must be more than that of sampling interval.");
  return f.Collected();
}

// The limits equal those of CheckModel10; the message texts differ, so a changed limit has to be
// changed in both.
RuleReport CheckModel40(const LoggerState& s, const LocalTime&) {
  RuleFailures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), SamplingBetweenRule);
  f.Check(InRange(s.LogInterval, 2, 86400), "\r\n%d. The Record interval is invalid, and it must be in [2,86400].");
  f.Check(s.LogInterval >= s.SamplingInterval,
          "\r\n%d. Invalid configuration. The Log interval must be more than that of Sampling interval.");
  return f.Collected();
}

}  // namespace

const WriteRules AlderRules{.prompt = ConfirmSynchronizePrompt, .check = CheckAlder};
const WriteRules AlderModel10Rules{.prompt = ConfirmSynchronizePrompt, .check = CheckModel10};
const WriteRules AlderModel40Rules{.prompt = ConfirmSynchronizePrompt, .check = CheckModel40};

}  // namespace tarvin
