/*
 * Cuts a record file down to a time window, writes the kept readings to another record file if
 * asked, and prints the first stamp, last stamp and count. One state object carries the readings
 * through these steps, so each step sees what the window left.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/FileCommands.h"
#include "cli/QueryWindow.h"
#include "core/records/RecordFileWriter.h"
#include "core/state/LoggerState.h"
#include "core/state/ReadingStampText.h"

namespace tarvin::cli {
namespace {

struct QueryOptions {
  std::string file;
  std::string from;
  std::string to;
  std::string out;
  bool json = false;
};

void RunQuery(const QueryOptions& options, const CommonOptions& common) {
  const auto state = MakeCliState(common);
  // KeepQueryWindow is given no file name, so the path has to be in the state before the call.
  state->OpenFilePath = options.file;
  if (!KeepQueryWindow(*state, options.from, options.to)) return;
  // The file is written before anything is printed, so a failed write leaves no summary on
  // standard output that looks like success.
  if (!options.out.empty() && !RecordFileWriter(*state, options.out)) {
    return Fail("Cannot write the record file " + options.out + ".");
  }
  // Indexes start at 0 and count only the kept readings: with 120 kept, the last stamp is that of
  // index 119.
  const nlohmann::json json = {{"first", ReadingStampText(*state, 0)},
                               {"last", ReadingStampText(*state, state->ReadingCount - 1)},
                               {"count", state->ReadingCount}};
  if (options.json) {
    // Invalid UTF-8 is replaced here rather than making dump throw.
    std::cout << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  } else {
    std::cout << "first: " << ReadingStampText(*state, 0)
              << "\nlast: " << ReadingStampText(*state, state->ReadingCount - 1)
              << "\ncount: " << state->ReadingCount << '\n';
  }
}

}  // namespace

void AddQueryCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<QueryOptions>();
  CLI::App* query = app.add_subcommand("query", "Keep the readings of a record file from one time up to another");
  query->add_option("FILE", options->file, "Record file (.trvd)")->required();
  query->add_option("--from", options->from, "First time kept, YYYYMMDDhhmmss");
  query->add_option("--to", options->to, "First time no longer kept, YYYYMMDDhhmmss");
  query->add_option("--out", options->out, "Write the kept readings to this record file");
  query->add_flag("--json", options->json, "Print JSON");
  query->callback([options, &common] { RunQuery(*options, common); });
}

}  // namespace tarvin::cli
