/*
 * Holds interval and name checks and turns failed rules into the text shown to the user. A check
 * adds its failures to a RuleFailures and carries on, so one run gathers them all; First or
 * Collected then builds the report. With no failures, both return a default RuleReport, which
 * counts as passed.
 */
#include "core/config/RuleSets.h"

#include <cstdint>

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// Replaces just the first "%d"; a message without one is returned unchanged.
std::string Numbered(std::string_view message, int number) {
  std::string text(message);
  const std::size_t at = text.find("%d");
  if (at != std::string::npos) text.replace(at, 2, std::to_string(number));
  return text;
}

constexpr std::string_view kNameLength =
    "channel-%d. Invalid configuration.The channel name  is invalid, and it must be in [1,16] Byte";

}  // namespace

RuleReport RuleFailures::First(std::string_view header) const {
  if (list_.empty()) return {};
  const Failure& first = list_.front();
  return {false, std::string(header) + Numbered(first.message, first.channel != 0 ? first.channel : 1)};
}

RuleReport RuleFailures::Collected() const {
  if (list_.empty()) return {};
  std::string text(InvalidConfigurationHeader);
  int count = 0;
  // The number here is the failure's place in the list, not its channel.
  for (const Failure& failure : list_) text += Numbered(failure.message, ++count);
  return {false, text};
}

// Reads the same 32 bits as signed, so 0xFFFFFFFF becomes -1.
long long SignedValue(std::uint32_t value) { return static_cast<std::int32_t>(value); }

void CheckRefreshAndRecordIntervals(const LoggerState& s, RuleFailures& f) {
  f.Check(InRange(s.SamplingInterval, 1, 240), RefreshRangeRule);
  f.Check(InRange(s.LogInterval, 2, 86400), RecordRange2Rule);
  // Equal intervals pass, such as 10 and 10.
  f.Check(s.LogInterval >= s.SamplingInterval, LogNotBelowSamplingRule);
}

void CheckChannelNames(const LoggerState& s, int channels, RuleFailures& f) {
  for (int c = 0; c < channels; ++c) {
    const std::size_t length = s.ChannelNames[static_cast<std::size_t>(c)].size();
    f.Check(length >= 1 && length <= 16, kNameLength, c + 1);
  }
}

}  // namespace tarvin
