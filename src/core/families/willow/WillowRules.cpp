#include "core/families/willow/WillowRules.h"

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

RuleReport CheckWillow(const LoggerState& s, const LocalTime&) {
  RuleFailures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), RefreshRangeRule);
  // Unlike the other families, a record interval of one second is allowed.
  f.Check(InRange(s.LogInterval, 1, 86400), "%d. The Record interval is invalid, and it must be in [1,86400].");
  f.Check(s.LogInterval >= s.SamplingInterval, LogNotBelowSamplingRule);
  return f.First();
}

}  // namespace

const WriteRules WillowRules{.prompt = SynchronizePrompt, .check = CheckWillow};

}  // namespace tarvin
