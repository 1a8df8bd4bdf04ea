/*
 * Turns the computed statistics of the readings into display text. MakeStatisticsTable walks the
 * channels once, adding a row of cells for each and a line for each excursion, then sums the gaps
 * into one sentence. Small helpers format numbers, stamps and durations, so rows, excursions and
 * gaps read alike. Nothing is computed anew here except the total of missing time, and neither the
 * state nor the statistics are changed.
 */
#include "core/view/StatisticsTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/base/Cp936.h"
#include "core/state/ChannelCaption.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// A value that is infinite or not a number becomes "-", and decimals outside 0 to 6 are pulled to
// the nearer end.
std::string Value(double value, std::int32_t decimals) {
  if (!std::isfinite(value)) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", std::clamp(decimals, 0, 6), value);
  return text;
}

// Separators go in before digits 4, 6, 8, 10 and 12, so "20240101120000" becomes "2024-01-01
// 12:00:00". The index is used unchecked and must lie within ReadingTimes.
std::string StampText(const LoggerState& state, std::int32_t index) {
  const TimeStamp& stamp = state.ReadingTimes[static_cast<std::size_t>(index)];
  std::string text;
  for (std::size_t i = 0; i < TimeStampLength; ++i) {
    const char c = stamp[i];
    if (i == 4 || i == 6) text += '-';
    if (i == 8) text += ' ';
    if (i == 10 || i == 12) text += ':';
    // A damaged file brings no other characters in.
    text += c >= '0' && c <= '9' ? c : '?';
  }
  return text;
}

std::string ChannelText(const LoggerState& state, std::size_t c) {
  return std::to_string(c + 1) + " " + ChannelCaption(state, c);
}

}  // namespace

const std::vector<std::string>& StatisticsColumns() {
  static const std::vector<std::string> columns = {"Channel", "Unit", "Minimum", "Maximum", "Mean", "Std. dev.",
                                                   "MKT", "Limits", "Above high", "Below low"};
  return columns;
}

std::string DurationText(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(0, seconds);
  char text[48];
  // Hours are not wrapped at a day: 93784 seconds give 26 hours, 3 minutes and 4 seconds,
  // "26:03:04".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
  return text;
}

StatisticsTable MakeStatisticsTable(const LoggerState& state, const ReadingStatistics& stats,
                                    const StatisticsOptions& options) {
  StatisticsTable table;
  // The cap keeps c inside the arrays that hold one entry per channel.
  const std::size_t channels = std::min<std::size_t>(stats.channels.size(), MaxChannels);
  for (std::size_t c = 0; c < channels; ++c) {
    const ChannelSummary& summary = stats.channels[c];
    const std::int32_t decimals = state.Decimals[c];
    const std::optional<ChannelLimits>& limits = options.limits[c];
    table.limitsKnown = table.limitsKnown || limits.has_value();
    // The cells must stay in the order of StatisticsColumns(), which supplies their captions.
    table.rows.push_back({ChannelText(state, c), ShownText(state.UnitText[c]), Value(summary.minimum, decimals),
                          Value(summary.maximum, decimals), Value(summary.mean, decimals),
                          Value(summary.standardDeviation, decimals + 1),
                          summary.meanKineticTemperature ? Value(*summary.meanKineticTemperature, decimals) : "-",
                          limits ? Value(limits->low, decimals) + " .. " + Value(limits->high, decimals) : "-",
                          limits ? DurationText(summary.aboveHighSeconds) : "-",
                          limits ? DurationText(summary.belowLowSeconds) : "-"});
    // Lines are grouped by channel, not sorted by time across channels.
    for (const Excursion& e : summary.excursions) {
      table.excursions.push_back(ChannelText(state, c) + ": " + (e.aboveHigh ? "above high, " : "below low, ") +
                                 StampText(state, e.startIndex) + " to " + StampText(state, e.endIndex) + " (" +
                                 DurationText(e.durationSeconds) + "), peak " + Value(e.peak, decimals));
    }
  }
  if (!stats.gaps.empty()) {
    std::int64_t missing = 0;
    // Gaps of 600 and 1200 seconds add up to 1800, shown as "2 gaps in the logging, 00:30:00
    // missing".
    for (const LoggingGap& gap : stats.gaps) missing += gap.missingSeconds;
    table.gaps = std::to_string(stats.gaps.size()) + (stats.gaps.size() == 1 ? " gap" : " gaps") +
                 " in the logging, " + DurationText(missing) + " missing (usual interval " +
                 DurationText(stats.usualIntervalSeconds) + ")";
  }
  return table;
}

}  // namespace tarvin
