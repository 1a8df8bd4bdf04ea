/*
 * Checks the intervals and start delay before a write, and reports the failures together.
 */
#include "core/families/StartDelayRules.h"

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

RuleReport CheckStartDelay(const LoggerState& s, const LocalTime&) {
  RuleFailures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), SamplingBetweenRule);
  // Equality fails here: sampling 10 needs a log interval of at least 11.
  f.Check(s.SamplingInterval < s.LogInterval, LogAboveSamplingRule);
  f.Check(InRange(s.LogInterval, 2, 86400), LogBetweenRule);
  f.Check(InRange(SignedValue(s.StartDelay), 0, 43200), "\r\n%d. Delay time must be between 0 and 43200.");
  return f.Collected();
}

}  // namespace

const WriteRules StartDelayRules{.prompt = ConfirmSynchronizePrompt, .check = CheckStartDelay};

}  // namespace tarvin
