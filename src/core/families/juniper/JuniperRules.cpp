#include "core/families/juniper/JuniperRules.h"

#include "core/families/juniper/JuniperSettings.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

RuleReport CheckJuniper(const LoggerState& s, const LocalTime&) {
  RuleFailures f;
  CheckRefreshAndRecordIntervals(s, f);
  f.Check(InRange(JuniperSettings::Of(s).FireRate, 1, 100), "%d. Invalid configuration. Firerate must be in [1,100].");
  return f.First();
}

}  // namespace

const WriteRules JuniperRules{.prompt = SetNewConfigurationPrompt, .check = CheckJuniper};

}  // namespace tarvin
