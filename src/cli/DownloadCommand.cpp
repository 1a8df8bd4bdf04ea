#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/LoggerOperationCommands.h"
#include "cli/OperationSession.h"
#include "core/config/ConfigFamilies.h"

namespace tarvin::cli {
namespace {

struct DownloadOptions {
  std::string port;
  bool manual = false;
  bool json = false;
};

// A download of 140,000 readings at the slowest line speed takes minutes.
constexpr std::chrono::seconds DownloadLimit{1800};

void Download(const CommonOptions& common, const DownloadOptions& options) {
  OperationSession op(common, options.port);
  if (!op.Connect()) return;
  // The configuration gives the record file the logger's alarm limits (and
  // the Alder records depend on its block variant), as the window reads it
  // on connecting.
  const bool configurable = FindFamilyConfig(op.session.state->LoggerFamily) != nullptr;
  if (configurable && !op.ReadConfiguration()) {
    Fail("Failed to read the logger's configuration.");
    return;
  }
  LogDownload& download = op.hooks.Download();
  if (!download.Start(op.session.engine, options.manual ? WillowLogChoice::Manual : WillowLogChoice::Auto)) {
    Fail("This logger cannot download now.");
    return;
  }
  // The mass-storage logger's download ends on its own worker.
  const bool massStorage = op.session.state->MassStorageMode;
  const auto lastEnd = [&]() -> const DownloadEnd& {
    return massStorage ? op.session.massStorage.LastEnd() : download.LastEnd();
  };
  op.RunUntil([&lastEnd] { return lastEnd().finished; }, DownloadLimit);
  const DownloadEnd& end = lastEnd();
  if (!end.finished) {
    Fail("The download did not finish.");
    return;
  }
  // The engine has already shown why a download failed or is incomplete.
  if (!end.finish.saved && !end.succeeded) {
    SetExitStatus(ExitFailed);
    return;
  }
  if (!end.complete) SetExitStatus(end.finish.saved ? ExitIncomplete : ExitFailed);
  const LoggerState& s = *op.session.state;
  const std::string path = end.finish.saved ? end.finish.path.string() : std::string();
  if (options.json) {
    nlohmann::json out{{"readings", s.ReadingCount},
                       {"path", end.finish.saved ? nlohmann::json(path) : nullptr},
                       {"complete", end.complete}};
    std::cout << out.dump(2) << '\n';
  } else {
    if (!path.empty()) std::cout << path << '\n';
    std::cout << s.ReadingCount << " readings\n";
  }
}

}  // namespace

void AddDownloadCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<DownloadOptions>();
  auto* command = app.add_subcommand("download", "Download the logger's readings and save them as a record file");
  command->add_option("--port", options->port, "Serial or SCSI device of the logger (default: every port Connect finds)");
  command->add_flag("--manual", options->manual, "Willow loggers: download the manual logs (Manu)");
  command->add_flag("--json", options->json, "Print the saved path and reading count as JSON");
  command->callback([&common, options] { Download(common, *options); });
}

}  // namespace tarvin::cli
