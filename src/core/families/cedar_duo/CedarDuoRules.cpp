/*
 * Checks the intervals and then two channel names, collecting failures in one object from which
 * only the first is reported.
 */
#include "core/families/cedar_duo/CedarDuoRules.h"

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

RuleReport CheckCedarDuo(const LoggerState& s, const LocalTime&) {
  RuleFailures f;
  CheckRefreshAndRecordIntervals(s, f);
  CheckChannelNames(s, 2, f);
  return f.First();
}

}  // namespace

const WriteRules CedarDuoRules{.prompt = SetNewConfigurationPrompt, .check = CheckCedarDuo};

}  // namespace tarvin
