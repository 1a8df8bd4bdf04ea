/*
 * Records a person's comment on one excursion of a saved record file in the audit trail. The
 * excursions are not stored with a number: they are computed again from the file under the limits
 * and minimum length given, and the number picks one from that list. The entry is tied to the hash
 * of the file, so the steps run in the order load, compute, choose, hash, record, and each one
 * ends the command when it fails.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/AttestationCommands.h"
#include "cli/CliContext.h"
#include "cli/LimitsOption.h"
#include "cli/RecordAttestation.h"
#include "core/state/LoggerState.h"
#include "core/view/NumberedExcursions.h"
#include "core/view/ReadingStatistics.h"

namespace tarvin::cli {
namespace {

struct AcknowledgeOptions {
  std::string file;
  std::int32_t excursion = 0;
  std::string comment;
  std::vector<std::string> limits;
  std::int64_t minExcursion = 0;
};

void RunAcknowledge(const AcknowledgeOptions& options, const CommonOptions& common) {
  if (options.minExcursion < 0) return Fail("--min-excursion must be 0 seconds or more.");
  const auto state = MakeCliState(common);
  if (!LoadRecordFile(*state, options.file)) return;
  const std::optional<ChosenLimits> limits = ChooseLimits(options.limits, *state);
  if (!limits) return;
  StatisticsOptions settings;
  settings.minExcursionSeconds = options.minExcursion;
  settings.limits = limits->limits;
  // The numbering depends on these settings, so a number is only meaningful together with the same
  // limits and minimum length that produced it.
  const std::vector<NumberedExcursion> excursions =
      NumberExcursions(*state, ComputeReadingStatistics(*state, settings));
  // Numbers count from 1: with 3 excursions, 1 to 3 are taken and 0 or 4 refused. The test for
  // less than 1 comes first, so a negative number never reaches the unsigned cast.
  if (options.excursion < 1 || static_cast<std::size_t>(options.excursion) > excursions.size()) {
    return Fail("The record has no excursion " + std::to_string(options.excursion) + " under these limits (it has " +
                std::to_string(excursions.size()) + ").");
  }
  const std::optional<std::string> record = RecordHash(options.file);
  if (!record) return;
  const NumberedExcursion& chosen = excursions[static_cast<std::size_t>(options.excursion - 1)];
  const Result<AuditEntry> entry =
      AcknowledgeExcursion(state->DataFolder, SerialInView(*state), *record, chosen, options.comment);
  if (!entry) return Fail(entry.error());
  std::cout << "Excursion " << chosen.number << " (channel " << chosen.channel + 1 << ", from " << chosen.start
            << ") acknowledged by " << Printable(entry->user) << " (audit entry " << entry->seq << ").\n";
}

}  // namespace

void AddAcknowledgeCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<AcknowledgeOptions>();
  CLI::App* command = app.add_subcommand(
      "acknowledge", "Acknowledge an excursion of a record file with a comment, kept in the audit trail");
  command->add_option("FILE", options->file, "Record file (.trvd)")->required();
  command->add_option("--excursion", options->excursion, "Excursion number, as stats --json counts them")->required();
  command->add_option("--comment", options->comment, "What was found and done (required)")->required();
  command->add_option("--limits", options->limits, "Alarm limits CH=LOW:HIGH (channel from 1), may be repeated");
  command->add_option("--min-excursion", options->minExcursion, "Ignore excursions shorter than this many seconds");
  // The shared pointer keeps the parsed values alive after this function returns, while common is
  // held by reference and must outlive the app.
  command->callback([options, &common] { RunAcknowledge(*options, common); });
}

}  // namespace tarvin::cli
