/*
 * Checks an edited LoggerState against one of several rule sets and turns what failed into one
 * text. CheckRules picks the set; the set runs its rules in a fixed order into a Failures list,
 * then reports either the first failure alone or all of them numbered. The order of the checks
 * therefore decides what the user reads. Only sets G and L look at the current time.
 */
#include "core/config/RuleSets.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// A failed rule: its message and, for per-channel rules, the channel number
// that replaces its "%d".
struct Failure {
  // A view, not a copy: the text must outlive the list, as string literals do.
  std::string_view message;
  // 0 marks a rule that is not about one channel; real channel numbers start at 1.
  int channel = 0;
};

class Failures {
 public:
  // A rule that holds leaves nothing behind, so an empty list means that every rule passed.
  void Check(bool holds, std::string_view message, int channel = 0) {
    if (!holds) list_.push_back({message, channel});
  }
  const std::vector<Failure>& List() const { return list_; }

 private:
  std::vector<Failure> list_;
};

// Replaces the first "%d" only, and returns a message without one unchanged. With 3, "channel-%d."
// becomes "channel-3.".
std::string Numbered(std::string_view message, int number) {
  std::string text(message);
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

constexpr std::string_view kInvalidHeader = "Configuration is invalid.";

// The first failure alone, "%d" being its channel or 1.
RuleReport SingleReport(const Failures& failures, std::string_view header = {}) {
  if (failures.List().empty()) return {};
  const Failure& first = failures.List().front();
  return {false, std::string(header) + Numbered(first.message, first.channel != 0 ? first.channel : 1)};
}

// Every failure, numbered 1, 2, 3, ... after the header.
RuleReport CollectedReport(const Failures& failures) {
  if (failures.List().empty()) return {};
  std::string text(kInvalidHeader);
  int count = 0;
  // The number counts failures, not rules: if only the second and fourth rules of a set fail, they
  // are shown as 1 and 2. A failure's channel is not used here.
  for (const Failure& failure : failures.List()) text += Numbered(failure.message, ++count);
  return {false, text};
}

bool InRange(long long value, long long lowest, long long highest) { return value >= lowest && value <= highest; }

// Reads the same 32 bits as a signed number, so 0xFFFFFFFF becomes -1. CheckStartTime depends on
// this to see a negative value.
long long Signed(std::uint32_t value) { return static_cast<std::int32_t>(value); }

// Rules shared by several sets.
constexpr std::string_view kRefreshRange = "%d. The refresh interval is invalid, and it must be in [1,240].";
constexpr std::string_view kRecordRange1 = "%d. The Record interval is invalid, and it must be in [1,86400].";
constexpr std::string_view kRecordRange2 = "%d. The Record interval is invalid, and it must be in [2,86400].";
constexpr std::string_view kLogNotBelowSampling =
    "%d. Invalid configuration. The Log interval must be more than that of Sampling interval.";
constexpr std::string_view kNameLength =
    "channel-%d. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte";
constexpr std::string_view kOffsetRange =
    "channel-%d. Invalid configuration.The channel offset  is invalid, and it must be in [-100,100]";
// The messages of the collecting sets begin with a line break because CollectedReport joins them
// with nothing in between. One without it would run on from the message before.
constexpr std::string_view kSamplingBetween =
    "\r\n%d. Sampling interval is invalid, and it must be between 1 and 240.";
constexpr std::string_view kLogAboveSampling = "\r\n%d. Log interval must be more than Sampling interval.";
constexpr std::string_view kLogBetween = "\r\n%d. Log interval must be between 2 and 86400.";

void CheckIntervalsB(const LoggerState& s, Failures& f) {
  f.Check(InRange(s.SamplingInterval, 1, 240), kRefreshRange);
  f.Check(InRange(s.LogInterval, 2, 86400), kRecordRange2);
  // Equal intervals pass here, unlike in sets F, G and L, where the log interval must be strictly
  // greater.
  f.Check(s.LogInterval >= s.SamplingInterval, kLogNotBelowSampling);
}

void CheckNames(const LoggerState& s, int channels, Failures& f) {
  for (int c = 0; c < channels; ++c) {
    const std::size_t length = s.ChannelNames[static_cast<std::size_t>(c)].size();
    // An empty name fails as well. The index starts at 0 but the reported channel at 1, so a bad
    // ChannelNames[1] is reported as channel-2.
    f.Check(length >= 1 && length <= 16, kNameLength, c + 1);
  }
}

RuleReport SetA(const LoggerState& s) {
  Failures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), kRefreshRange);
  // The record interval may be as low as 1 here, while CheckIntervalsB starts at 2. Sampling 1
  // with log 1 passes this set and fails set B.
  f.Check(InRange(s.LogInterval, 1, 86400), kRecordRange1);
  f.Check(s.LogInterval >= s.SamplingInterval, kLogNotBelowSampling);
  return SingleReport(f);
}

RuleReport SetB(const LoggerState& s) {
  Failures f;
  CheckIntervalsB(s, f);
  // Names come after the intervals, and only the first failure is reported, so a bad name stays
  // unmentioned until the intervals are right.
  CheckNames(s, 2, f);
  return SingleReport(f);
}

RuleReport SetC(const LoggerState& s) {
  Failures f;
  CheckIntervalsB(s, f);
  f.Check(InRange(s.FireRate, 1, 100), "%d. Invalid configuration. Firerate must be in [1,100].");
  return SingleReport(f);
}

RuleReport SetD(const LoggerState& s, bool checkOffsets) {
  Failures f;
  CheckIntervalsB(s, f);
  // ChannelCount is not consulted: all eight names, and the eight offsets when they are checked,
  // must be valid.
  CheckNames(s, 8, f);
  if (checkOffsets) {
    for (int c = 0; c < 8; ++c) {
      const float offset = s.ChannelOffsets[static_cast<std::size_t>(c)];
      // A NaN offset fails both comparisons and is therefore refused.
      f.Check(offset >= -100.0f && offset <= 100.0f, kOffsetRange, c + 1);
    }
  }
  return SingleReport(f);
}

RuleReport SetE(const LoggerState& s) {
  Failures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), kRefreshRange);
  // One rule covers both order and range, so a log interval of 1 gives the same message as one
  // below the sampling interval.
  f.Check(s.LogInterval >= s.SamplingInterval && InRange(s.LogInterval, 2, 86400), kLogNotBelowSampling);
  return SingleReport(f, kInvalidHeader);
}

RuleReport SetF(const LoggerState& s) {
  // All the rules run even after one fails. Sampling 300 with log 1 breaks the first three, which
  // are listed as 1, 2 and 3.
  Failures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), kSamplingBetween);
  f.Check(s.SamplingInterval < s.LogInterval, kLogAboveSampling);
  f.Check(InRange(s.LogInterval, 2, 86400), kLogBetween);
  // A delay of 0 is accepted here. Set G starts at 1, but checks the delay only in start mode 1.
  f.Check(InRange(Signed(s.StartDelay), 0, 43200), "\r\n%d. Delay time must be between 0 and 43200.");
  return CollectedReport(f);
}

// Rule 13 of set G: a timed start must not lie before the current minute.
void CheckStartTime(const LoggerState& s, const LocalTime& now, Failures& f) {
  const long long value = Signed(s.StartParameter);
  // A negative value is reported and left at once, because splitting it below would give a
  // negative hour and a second, misleading message.
  if (value < 0) {
    f.Check(false, "\r\n%d. Set Start Time is invalid.it can't be negative");
    return;
  }
  // The value packs a time of day as decimal hhmmss: 93015 gives hour 9 and minute 30. The seconds
  // are dropped, so at 9:30:45 a start of 93000 still passes.
  const long long hour = value / 10000;
  const long long minute = (value % 10000) / 100;
  // No date is involved: at 23:50 a start at 00:10 counts as before.
  const bool before = hour < now.hour || (hour == now.hour && minute < now.minute);
  f.Check(!before, "\r\n%d. Set Start Time need exceed current time.");
}

RuleReport SetG(const LoggerState& s, const LocalTime& now) {
  Failures f;
  f.Check(InRange(s.AlarmHigh[0], -50, 200), "\r\n%d. Temperature High Limit from -50 to 200.");
  f.Check(InRange(s.AlarmLow[0], -50, 200), "\r\n%d. Temperature Low Limit from -50 to 200.");
  f.Check(s.ChannelOffsets[0] >= -100.0f && s.ChannelOffsets[0] <= 100.0f, "\r\n%d. CH1  offset from -100 to 100.");
  f.Check(s.ChannelOffsets[1] >= -100.0f && s.ChannelOffsets[1] <= 100.0f, "\r\n%d. CH2 offset from -100 to 100.");
  f.Check(InRange(s.AlarmHigh[1], 0, 100), "\r\n%d. Humidity High Limit from 0 to 100.");
  f.Check(InRange(s.AlarmLow[1], 0, 100), "\r\n%d. Humidity Low Limit from 0 to 100.");
  f.Check(s.AlarmLow[0] < s.AlarmHigh[0], "\r\n%d. Temperature Low Limit need Less than Temperature High Limit.");
  // Only the order rule depends on the channel count. A one-channel logger must still hold second
  // limits within 0 to 100 and a second offset within -100 to 100, but those limits may be equal.
  if (s.ChannelCount >= 2) {
    f.Check(s.AlarmLow[1] < s.AlarmHigh[1], "\r\n%d. Humidity Low Limit need Less than Humidity High Limit.");
  }
  f.Check(InRange(s.SamplingInterval, 1, 240), kSamplingBetween);
  f.Check(s.SamplingInterval < s.LogInterval, kLogAboveSampling);
  f.Check(InRange(s.LogInterval, 2, 86400), kLogBetween);
  // StartMode decides how StartParameter is read: a delay in mode 1, a packed clock time in mode
  // 2. In other modes it is not checked.
  if (s.StartMode == 1) {
    f.Check(InRange(Signed(s.StartParameter), 1, 43200),
            "\r\n%d. Delay time is invalid, and it must be between 1 and 43200.");
  }
  if (s.StartMode == 2) CheckStartTime(s, now, f);
  return CollectedReport(f);
}

RuleReport SetH(const LoggerState& s) {
  Failures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), "\r\n%d. The sampling interval is invalid, and it must be in [1,240].");
  f.Check(InRange(s.LogInterval, 2, 86400), "\r\n%d. The logging interval is invalid, and it must be in [2,86400].");
  f.Check(s.LogInterval >= s.SamplingInterval,
          "\r\n%d. Invalid configuration. The logging interval must be more than that of sampling interval.");
  return CollectedReport(f);
}

// Tests the same limits in the same order as SetH; only the wording of the messages differs.
RuleReport SetI(const LoggerState& s) {
  Failures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), kSamplingBetween);
  f.Check(InRange(s.LogInterval, 2, 86400), "\r\n%d. The Record interval is invalid, and it must be in [2,86400].");
  f.Check(s.LogInterval >= s.SamplingInterval,
          "\r\n%d. Invalid configuration. The Log interval must be more than that of Sampling interval.");
  return CollectedReport(f);
}

// The sampling interval's own range is not checked here; it serves only as a lower bound for the
// log interval.
RuleReport SetJ(const LoggerState& s) {
  Failures f;
  f.Check(InRange(s.LogInterval, 2, 86400), kRecordRange2);
  // Only a block that carried a sampling interval (the 72-byte reply) has one to check.
  if (s.AlderSamplingInBlock != 0) f.Check(s.LogInterval >= s.SamplingInterval, kLogNotBelowSampling);
  return SingleReport(f);
}

RuleReport SetL(const LoggerState& s, const LocalTime& now) {
  Failures f;
  f.Check(InRange(s.SamplingInterval, 1, 240), kSamplingBetween);
  f.Check(s.SamplingInterval < s.LogInterval, kLogAboveSampling);
  // The logger takes at most 43200; the message has always named 86400.
  f.Check(InRange(s.LogInterval, 2, 43200), kLogBetween);
  // Order and both bounds form one rule. As low must be below high, testing the top of one and the
  // bottom of the other keeps both within -30 to 158; -10 with 160 fails on the upper bound.
  f.Check(s.AlarmLow[0] < s.AlarmHigh[0] && s.AlarmHigh[0] <= 158 && s.AlarmLow[0] >= -30,
          "\r\n%d. The upper limit of the channel should be greater than the lower limit.And it must be between -30 "
          "and 158.");
  f.Check(s.AlarmLow[1] < s.AlarmHigh[1] && s.AlarmHigh[1] <= 100 && s.AlarmLow[1] >= 0,
          "\r\n%d. The upper limit of channel 2 should be greater than the lower limit.And it must be between 0 and "
          "100.");
  if (s.StartMode == 2) {
    // Packs the clock the way StartParameter is packed, so 14:05:09 becomes 140509 and the two
    // compare as plain numbers. Seconds count here, unlike in CheckStartTime, and a start equal to
    // the current time fails.
    const long long nowNumber = now.hour * 10000LL + now.minute * 100LL + now.second;
    f.Check(nowNumber < Signed(s.StartParameter), "\r\n%d. Timing time should be greater than current time.");
  }
  return CollectedReport(f);
}

}  // namespace

RuleReport CheckRules(RuleSet rules, const LoggerState& state, const LocalTime& now) {
  switch (rules) {
    case RuleSet::None: return {};
    case RuleSet::A: return SetA(state);
    case RuleSet::B: return SetB(state);
    case RuleSet::C: return SetC(state);
    case RuleSet::D: return SetD(state, true);
    case RuleSet::DWithoutOffsets: return SetD(state, false);
    case RuleSet::E: return SetE(state);
    case RuleSet::F: return SetF(state);
    case RuleSet::G: return SetG(state, now);
    case RuleSet::H: return SetH(state);
    case RuleSet::I: return SetI(state);
    case RuleSet::J: return SetJ(state);
    case RuleSet::L: return SetL(state, now);
  }
  // Reached only by a value that is no enumerator; the default report counts as passed, as it does
  // for None.
  return {};
}

}  // namespace tarvin
