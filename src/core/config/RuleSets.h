#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/LocalTime.h"

namespace tarvin {

struct LoggerState;

struct RuleReport {
  bool passed = true;
  // The text to show when a rule failed, numbered as the set reports.
  std::string text;
};

// The checks a write runs before anything is sent, and the question asked
// before them. Each family keeps its own sets beside its pane; `now` is the
// PC's local time, which the timed-start rules compare with. Nothing is changed.
struct WriteRules {
  std::string_view prompt;
  RuleReport (*check)(const LoggerState& state, const LocalTime& now) = nullptr;
};

// The question of a write that runs no rules.
inline constexpr std::string_view ConfirmSynchronizePrompt =
    "\r\nAre you sure to synchronize the configuration to the logger?";
inline constexpr std::string_view SynchronizePrompt = "Synchronize the configuration to the logger?";
inline constexpr std::string_view SetNewConfigurationPrompt = "Are you sure to set new configuration to the logger?";

// The failures of one check, in the order the rules ran.
class RuleFailures {
 public:
  // A failed rule keeps its message and, for per-channel rules, the channel
  // number that replaces its "%d".
  void Check(bool holds, std::string_view message, int channel = 0) {
    if (!holds) list_.push_back({message, channel});
  }
  // The first failure alone after `header`, "%d" being its channel or 1.
  RuleReport First(std::string_view header = {}) const;
  // Every failure after "Configuration is invalid.", numbered 1, 2, 3, ...
  RuleReport Collected() const;

 private:
  struct Failure {
    std::string_view message;
    int channel = 0;
  };
  std::vector<Failure> list_;
};

inline constexpr std::string_view InvalidConfigurationHeader = "Configuration is invalid.";

inline bool InRange(long long value, long long lowest, long long highest) {
  return value >= lowest && value <= highest;
}
// The 32-bit fields the rules read as signed numbers.
long long SignedValue(std::uint32_t value);

// Rules several families share.
inline constexpr std::string_view RefreshRangeRule = "%d. The refresh interval is invalid, and it must be in [1,240].";
inline constexpr std::string_view RecordRange2Rule = "%d. The Record interval is invalid, and it must be in [2,86400].";
inline constexpr std::string_view LogNotBelowSamplingRule =
    "%d. Invalid configuration. The Log interval must be more than that of Sampling interval.";
inline constexpr std::string_view SamplingBetweenRule =
    "\r\n%d. Sampling interval is invalid, and it must be between 1 and 240.";
inline constexpr std::string_view LogAboveSamplingRule = "\r\n%d. Log interval must be more than Sampling interval.";
inline constexpr std::string_view LogBetweenRule = "\r\n%d. Log interval must be between 2 and 86400.";

// Refresh 1..240, record 2..86400 and not below the refresh interval.
void CheckRefreshAndRecordIntervals(const LoggerState& state, RuleFailures& failures);
// Every one of the first `channels` names is 1..16 bytes long.
void CheckChannelNames(const LoggerState& state, int channels, RuleFailures& failures);

}  // namespace tarvin
