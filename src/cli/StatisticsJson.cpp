/*
 * Builds the JSON tree of a record's statistics from the computed figures and the state's names,
 * units and stamps. StatisticsJson calls ChannelJson for each channel, which in turn joins each
 * excursion with its acknowledgement, then adds the gaps and the general figures. The ordered JSON
 * type keeps the keys in the order they are written here.
 */
#include "cli/StatisticsJson.h"

#include <cmath>

#include "core/archive/RecordAttestations.h"
#include "core/base/Cp936.h"
#include "core/state/LoggerState.h"
#include "core/state/ReadingStampText.h"

namespace tarvin::cli {
namespace {

// JSON has no NaN or infinity. Making them null in the tree itself also lets a reader of the tree
// test for a missing value.
nlohmann::ordered_json Number(double value) {
  return std::isfinite(value) ? nlohmann::ordered_json(value) : nlohmann::ordered_json(nullptr);
}

nlohmann::ordered_json ChannelJson(const LoggerState& state, std::size_t c, const ChannelSummary& summary,
                                   const RecordAttestations* attestations) {
  nlohmann::ordered_json excursions = nlohmann::ordered_json::array();
  for (const Excursion& e : summary.excursions) {
    // This text is both printed and used to look up the acknowledgement, so the two must keep the
    // same form.
    const std::string start = ReadingStampText(state, e.startIndex);
    // Acknowledgements are looked up by a channel number from 1 and the start stamp: the excursion
    // of channel index 0 is sought under channel 1.
    const Acknowledgement* ack =
        attestations != nullptr ? AcknowledgementOf(*attestations, static_cast<std::int32_t>(c + 1), start) : nullptr;
    // Reads one text field through a member pointer, so that all three acknowledgement fields
    // become null together when there is none.
    const auto known = [ack](const std::string Acknowledgement::*field) {
      return ack != nullptr ? nlohmann::ordered_json(ack->*field) : nlohmann::ordered_json(nullptr);
    };
    // Only the peak goes through Number; the duration is written as it was computed.
    excursions.push_back({{"start", start},
                          {"end", ReadingStampText(state, e.endIndex)},
                          {"duration_s", e.durationSeconds},
                          {"peak", Number(e.peak)},
                          {"side", e.aboveHigh ? "high" : "low"},
                          {"acknowledged_by", known(&Acknowledgement::by)},
                          {"acknowledged_at", known(&Acknowledgement::at)},
                          {"comment", known(&Acknowledgement::comment)}});
  }
  return {{"index", c + 1},
          {"name", ShownText(state.ChannelNames[c])},
          {"unit", ShownText(state.UnitText[c])},
          {"min", Number(summary.minimum)},
          {"max", Number(summary.maximum)},
          {"mean", Number(summary.mean)},
          {"stddev", Number(summary.standardDeviation)},
          {"mkt", summary.meanKineticTemperature ? Number(*summary.meanKineticTemperature) : nullptr},
          {"above_high_s", summary.aboveHighSeconds},
          {"below_low_s", summary.belowLowSeconds},
          {"excursions", excursions}};
}

}  // namespace

nlohmann::ordered_json StatisticsJson(const LoggerState& state, const ReadingStatistics& stats,
                                      const char* limitsSource, const RecordAttestations* attestations) {
  nlohmann::ordered_json channels = nlohmann::ordered_json::array();
  // The same index picks the summary and the state's name and unit, so stats must have been
  // computed from this state.
  for (std::size_t c = 0; c < stats.channels.size(); ++c) {
    channels.push_back(ChannelJson(state, c, stats.channels[c], attestations));
  }
  nlohmann::ordered_json gaps = nlohmann::ordered_json::array();
  for (const LoggingGap& gap : stats.gaps) {
    gaps.push_back(
        {{"after", ReadingStampText(state, gap.afterIndex)},
         {"before", ReadingStampText(state, gap.beforeIndex)},
         {"missing_s", gap.missingSeconds}});
  }
  return {{"channels", channels},
          {"gaps", gaps},
          {"limits_source", limitsSource},
          {"usual_interval_s", stats.usualIntervalSeconds},
          {"readings", state.ReadingCount}};
}

}  // namespace tarvin::cli
