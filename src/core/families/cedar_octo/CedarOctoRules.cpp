/*
 * Checks Cedar-Octo settings before a write and reports the first failure. CheckEightChannels
 * serves two of the rule sets, which differ only in whether the offsets are examined; the third
 * has its own interval ranges and puts a header on its message.
 */
#include "core/families/cedar_octo/CedarOctoRules.h"

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

RuleReport CheckEightChannels(const LoggerState& s, bool checkOffsets) {
  RuleFailures f;
  CheckRefreshAndRecordIntervals(s, f);
  CheckChannelNames(s, 8, f);
  if (checkOffsets) {
    for (int c = 0; c < 8; ++c) {
      const float offset = s.ChannelOffsets[static_cast<std::size_t>(c)];
      // Both comparisons are false for NaN, so it is refused as well. Adding 1 makes index 0 read
      // as channel-1.
      f.Check(offset >= -100.0f && offset <= 100.0f,
              "channel-%d. Invalid configuration.The channel offset  is invalid, and it must be in [-100,100]", c + 1);
    }
  }
  return f.First();
}

RuleReport CheckCedarOcto(const LoggerState& s, const LocalTime&) { return CheckEightChannels(s, false); }
RuleReport CheckCedarOcto81(const LoggerState& s, const LocalTime&) { return CheckEightChannels(s, true); }

RuleReport CheckCedarOcto80(const LoggerState& s, const LocalTime&) {
  RuleFailures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), RefreshRangeRule);
  // Both conditions must hold: a log interval of 1 fails even with a sampling interval of 1, and
  // 100 fails when sampling is 200.
  f.Check(s.LogInterval >= s.SamplingInterval && InRange(s.LogInterval, 2, 86400), LogNotBelowSamplingRule);
  return f.First(InvalidConfigurationHeader);
}

}  // namespace

const WriteRules CedarOctoRules{.prompt = SynchronizePrompt, .check = CheckCedarOcto};
const WriteRules CedarOcto81Rules{.prompt = SynchronizePrompt, .check = CheckCedarOcto81};
const WriteRules CedarOcto80Rules{.prompt = SynchronizePrompt, .check = CheckCedarOcto80};

}  // namespace tarvin
