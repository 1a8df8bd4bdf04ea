#include "core/families/pdf_data/PdfDataRules.h"

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

RuleReport CheckPdfData(const LoggerState& s, const LocalTime& now) {
  RuleFailures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), SamplingBetweenRule);
  f.Check(s.SamplingInterval < s.LogInterval, LogAboveSamplingRule);
  // The logger takes at most 43200; the message has always named 86400.
  f.Check(InRange(s.LogInterval, 2, 43200), LogBetweenRule);
  f.Check(s.AlarmLow[0] < s.AlarmHigh[0] && s.AlarmHigh[0] <= 158 && s.AlarmLow[0] >= -30,
          "\r\n%d. The upper limit of the channel should be greater than the lower limit.And it must be between -30 "
          "and 158.");
  f.Check(s.AlarmLow[1] < s.AlarmHigh[1] && s.AlarmHigh[1] <= 100 && s.AlarmLow[1] >= 0,
          "\r\n%d. The upper limit of channel 2 should be greater than the lower limit.And it must be between 0 and "
          "100.");
  if (s.StartMode == 2) {
    const long long nowNumber = now.hour * 10000LL + now.minute * 100LL + now.second;
    f.Check(nowNumber < SignedValue(s.StartParameter), "\r\n%d. Timing time should be greater than current time.");
  }
  return f.Collected();
}

}  // namespace

// The write replaces the logger's settings and clears its readings.
const WriteRules PdfDataRules{.prompt = "Are you sure to set new configuration to the logger,will delete data?",
                              .check = CheckPdfData};

}  // namespace tarvin
