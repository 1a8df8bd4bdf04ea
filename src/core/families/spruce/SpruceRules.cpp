/*
 * Checks a Spruce configuration before it is written. CheckSpruce tests limits, offsets, intervals
 * and start settings in turn without stopping at a failure, and RuleFailures gathers the messages
 * for the report. StartMode decides how StartParameter is read: a delay in mode 1, a time of day
 * in mode 2, which CheckStartTime compares with the clock.
 */
#include "core/families/spruce/SpruceRules.h"

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// A timed start must not lie before the current minute.
void CheckStartTime(const LoggerState& s, const LocalTime& now, RuleFailures& f) {
  const long long value = SignedValue(s.StartParameter);
  // A negative value ends the check here, so it is not also split into hour and minute and
  // reported a second time.
  if (value < 0) {
    f.Check(false, "\r\n%d. Set Start Time is invalid.it can't be negative");
    return;
  }
  // The digits read as HHMMSS: 143000 gives hour 14, minute 30, and the last two digits are
  // ignored. At 14:30 that passes; at 14:31 it fails.
  const long long hour = value / 10000;
  const long long minute = (value % 10000) / 100;
  const bool before = hour < now.hour || (hour == now.hour && minute < now.minute);
  f.Check(!before, "\r\n%d. Set Start Time need exceed current time.");
}

RuleReport CheckSpruce(const LoggerState& s, const LocalTime& now) {
  RuleFailures f;
  f.Check(InRange(s.AlarmHigh[0], -50, 200), "\r\n%d. Temperature High Limit from -50 to 200.");
  f.Check(InRange(s.AlarmLow[0], -50, 200), "\r\n%d. Temperature Low Limit from -50 to 200.");
  f.Check(s.ChannelOffsets[0] >= -100.0f && s.ChannelOffsets[0] <= 100.0f, "\r\n%d. CH1  offset from -100 to 100.");
  f.Check(s.ChannelOffsets[1] >= -100.0f && s.ChannelOffsets[1] <= 100.0f, "\r\n%d. CH2 offset from -100 to 100.");
  f.Check(InRange(s.AlarmHigh[1], 0, 100), "\r\n%d. Humidity High Limit from 0 to 100.");
  f.Check(InRange(s.AlarmLow[1], 0, 100), "\r\n%d. Humidity Low Limit from 0 to 100.");
  f.Check(s.AlarmLow[0] < s.AlarmHigh[0], "\r\n%d. Temperature Low Limit need Less than Temperature High Limit.");
  // With one channel the order of the humidity limits does not matter, though their ranges are
  // still checked above.
  if (s.ChannelCount >= 2) {
    f.Check(s.AlarmLow[1] < s.AlarmHigh[1], "\r\n%d. Humidity Low Limit need Less than Humidity High Limit.");
  }
  f.Check(InRange(s.SamplingInterval, 1, 240), SamplingBetweenRule);
  f.Check(s.SamplingInterval < s.LogInterval, LogAboveSamplingRule);
  f.Check(InRange(s.LogInterval, 2, 86400), LogBetweenRule);
  if (s.StartMode == 1) {
    f.Check(InRange(SignedValue(s.StartParameter), 1, 43200),
            "\r\n%d. Delay time is invalid, and it must be between 1 and 43200.");
  }
  if (s.StartMode == 2) CheckStartTime(s, now, f);
  return f.Collected();
}

}  // namespace

const WriteRules SpruceRules{.prompt = SetNewConfigurationPrompt, .check = CheckSpruce};

}  // namespace tarvin
