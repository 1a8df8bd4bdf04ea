/*
 * Turns a workbook into a record file and prints where it went. The readings pass through a fresh
 * LoggerState, which afterwards supplies the data folder and the counts for the output. Only a
 * successful import is entered in the catalogue and the audit trail, in that order.
 */
#include "cli/ImportCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "core/archive/AuditRecorder.h"
#include "core/export/WorkbookImport.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {
namespace {

struct ImportOptions {
  std::string book;
  bool json = false;
};

void RunImport(const CommonOptions& common, const ImportOptions& options) {
  // Lives for the whole command, as the import fills it and the later steps read from it.
  const std::unique_ptr<LoggerState> state = MakeCliState(common);
  MoveFormerRecords(common, *state);
  const Result<ImportedWorkbook> result = ImportWorkbook(*state, options.book);
  // Leaves before the catalogue and audit steps, so a failed import is recorded in neither.
  if (!result) return Fail(result.error());
  // Rows left out are worth knowing, but the import itself succeeded.
  if (!result->notes.empty()) std::cerr << result->notes << '\n';
  CatalogueSaved(state->DataFolder, result->path, RecordSource::Import);
  KeepInAuditTrail(common, state->DataFolder, RecordFileEvent("import", result->path));
  if (options.json) {
    const nlohmann::ordered_json json = {{"file", result->path.string()},
                                         {"readings", state->ReadingCount},
                                         {"channels", state->ChannelCount}};
    std::cout << json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  } else {
    // The path stands alone on standard output, with any notes on standard error, so a script can
    // take it as it is.
    std::cout << result->path.string() << '\n';
  }
}

}  // namespace

void AddImportCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<ImportOptions>();
  CLI::App* command = app.add_subcommand(
      "import", "Import the readings of an Excel workbook as a record file in Logfiles and print its path");
  command->add_option("BOOK", options->book, "Workbook (.xlsx) laid out as Save To Excel writes it")->required();
  command->add_flag("--json", options->json, "Print JSON: file, readings, channels");
  command->callback([&common, options] { RunImport(common, *options); });
}

}  // namespace tarvin::cli
