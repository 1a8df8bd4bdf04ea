/*
 * Computes the statistics of a record file, whole or within a time window, and prints them as JSON
 * or text. RunStats checks the options, loads the readings, chooses the limits, fetches the
 * attestations and then builds one JSON tree. PrintText reads that same tree, so both outputs show
 * the same figures. The order matters, because the limits and the statistics are taken from the
 * state that loading fills.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/FileCommands.h"
#include "cli/LimitsOption.h"
#include "cli/QueryWindow.h"
#include "cli/RecordAttestation.h"
#include "cli/StatisticsJson.h"
#include "core/state/LoggerState.h"
#include "core/view/ReadingStatistics.h"

namespace tarvin::cli {
namespace {

constexpr double LowestActivationEnergy = 1;     // kJ/mol
constexpr double HighestActivationEnergy = 1000;  // kJ/mol

struct StatsOptions {
  std::string file;
  std::string from;
  std::string to;
  std::vector<std::string> limits;
  double activationEnergy = 0;  // kJ/mol; 0: the usual 10,000 K
  // Tells an energy of 0 typed by the user, which is refused, from the option being left out,
  // which keeps the default.
  bool activationGiven = false;
  std::int64_t minExcursion = 0;
  bool json = false;
};

// With no bound given the whole file is loaded; a single bound is enough to go through the query
// window, where the other is passed on empty.
bool LoadReadings(LoggerState& state, const StatsOptions& options) {
  if (options.from.empty() && options.to.empty()) return LoadRecordFile(state, options.file).has_value();
  state.OpenFilePath = options.file;
  return KeepQueryWindow(state, options.from, options.to);
}

std::string Shown(const nlohmann::ordered_json& value) {
  if (value.is_null()) return "-";
  if (value.is_string()) return value.get<std::string>();
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value.get<double>());
  return text;
}

void PrintText(const nlohmann::ordered_json& stats) {
  for (const auto& ch : stats["channels"]) {
    // The index is streamed as JSON, which is fine for an integer; a string streamed that way
    // would appear in quotes, so names and units go through Shown.
    std::cout << "channel " << ch["index"] << " " << Shown(ch["name"]) << " (" << Shown(ch["unit"])
              << "): min " << Shown(ch["min"]) << ", max " << Shown(ch["max"]) << ", mean " << Shown(ch["mean"])
              << ", stddev " << Shown(ch["stddev"]) << ", MKT " << Shown(ch["mkt"]) << '\n';
    // Without limits there is nothing to be above or below, so the times and excursions are left
    // out, while the gaps further down still print.
    if (stats["limits_source"] == "none") continue;
    std::cout << "  above high " << ch["above_high_s"] << " s, below low " << ch["below_low_s"] << " s\n";
    for (const auto& e : ch["excursions"]) {
      std::cout << "  " << Shown(e["side"]) << " excursion " << Shown(e["start"]) << " - " << Shown(e["end"]) << " ("
                << e["duration_s"] << " s), peak " << Shown(e["peak"]) << '\n';
      if (!e["acknowledged_by"].is_null()) {
        // The name and the comment are free text, so they pass through Printable before reaching
        // the terminal; the stamp does not.
        std::cout << "    acknowledged by " << Printable(Shown(e["acknowledged_by"])) << " at "
                  << Shown(e["acknowledged_at"]) << ": " << Printable(Shown(e["comment"])) << '\n';
      }
    }
  }
  for (const auto& gap : stats["gaps"]) {
    std::cout << "gap after " << Shown(gap["after"]) << " before " << Shown(gap["before"]) << ": " << gap["missing_s"]
              << " s missing\n";
  }
  std::cout << "limits: " << Shown(stats["limits_source"]) << '\n';
}

void RunStats(const StatsOptions& options, const CommonOptions& common) {
  // Outside this span no substance's activation energy lies, and the mean
  // kinetic temperature would overflow or vanish.
  if (options.activationGiven && !(options.activationEnergy >= LowestActivationEnergy &&
                                   options.activationEnergy <= HighestActivationEnergy)) {
    // The range test is negated as a whole so that NaN, for which both comparisons are false, is
    // refused too.
    return Fail("--activation-energy must be from 1 to 1000 kJ/mol.");
  }
  if (options.minExcursion < 0) return Fail("--min-excursion must be 0 seconds or more.");
  const auto state = MakeCliState(common);
  if (!LoadReadings(*state, options)) return;
  StatisticsOptions settings;
  // The default of 83.144 kJ/mol divided by the gas constant, 0.0083144 kJ/(mol K), gives 10,000
  // K. Without the option the setting keeps its own default.
  if (options.activationGiven) settings.activationOverGasConstant = ActivationOverGasConstant(options.activationEnergy);
  settings.minExcursionSeconds = options.minExcursion;
  // Called after loading because the state is one of its inputs; an empty result ends the command.
  const std::optional<ChosenLimits> limits = ChooseLimits(options.limits, *state);
  if (!limits) return;
  settings.limits = limits->limits;
  // Looked up by the file named on the command line, also when only a window of its readings was
  // kept. The object must live until the JSON is built, since it is passed by address.
  const RecordAttestations attestations = AttestationsOfFile(*state, options.file);
  const nlohmann::ordered_json stats =
      StatisticsJson(*state, ComputeReadingStatistics(*state, settings), limits->source, &attestations);
  if (options.json) {
    // Invalid UTF-8 in a name or comment is replaced, where the default would throw.
    std::cout << stats.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  } else {
    PrintText(stats);
  }
}

}  // namespace

void AddStatsCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<StatsOptions>();
  CLI::App* stats =
      app.add_subcommand("stats", "Statistics of a record file: spread, mean kinetic temperature, excursions, gaps");
  stats->add_option("FILE", options->file, "Record file (.trvd)")->required();
  stats->add_option("--from", options->from, "First time counted, YYYYMMDDhhmmss");
  stats->add_option("--to", options->to, "First time no longer counted, YYYYMMDDhhmmss");
  stats->add_option("--limits", options->limits, "Alarm limits CH=LOW:HIGH (channel from 1), may be repeated");
  // The each() hook runs when a value for this option is parsed and is the only place that sets
  // activationGiven.
  stats->add_option("--activation-energy", options->activationEnergy,
                    "Activation energy for the mean kinetic temperature, kJ/mol (default 83.144)")
      ->each([options](const std::string&) { options->activationGiven = true; });
  stats->add_option("--min-excursion", options->minExcursion, "Ignore excursions shorter than this many seconds");
  stats->add_flag("--json", options->json, "Print JSON");
  // The callback shares ownership of the options the parser fills, but holds common by reference,
  // so common must still exist when parsing runs.
  stats->callback([options, &common] { RunStats(*options, common); });
}

}  // namespace tarvin::cli
