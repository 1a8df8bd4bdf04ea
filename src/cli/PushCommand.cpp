/*
 * Sends the downloads of the data folder to a PostgreSQL server and reports the result as text or
 * JSON. The target is settled first, then PushDataFolder does the work and calls back for single
 * downloads, and its report supplies the summary. A failure in that report is raised last, after
 * whatever was pushed has been shown.
 */
#include "cli/PushCommand.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/CliContext.h"
#include "cli/PushTarget.h"
#include "core/state/LoggerState.h"
#include "outlets/postgres/FleetPush.h"

namespace tarvin::cli {
namespace {

struct PushOptions {
  std::string to;
  bool json = false;
};

void Push(const CommonOptions& common, const PushOptions& options) {
  const Result<std::string> connection =
      PushTarget(common, options.to, "--to postgresql://user@host/database");
  // Without a target the command ends here, before the state is made or a server contacted.
  if (!connection) return Fail(connection.error());
  const std::string folder = MakeCliState(common)->DataFolder;
  const outlets::PushReport report =
      outlets::PushDataFolder(folder, connection.value(), [&options](const outlets::PushedDownload& pushed) {
        // Text mode prints progress as it happens; JSON mode stays silent here, because standard
        // output must hold one single document.
        if (options.json) return;
        if (pushed.alreadyThere) {
          std::cout << pushed.file << ": already on the server\n";
        } else {
          std::cout << pushed.file << ": " << pushed.newValues << " new values\n";
        }
      });
  if (options.json) {
    nlohmann::ordered_json downloads = nlohmann::ordered_json::array();
    for (const outlets::PushedDownload& pushed : report.downloads) {
      downloads.push_back({{"id", pushed.id},
                           {"serial", pushed.serial},
                           {"file", pushed.file},
                           {"already_there", pushed.alreadyThere},
                           {"new_values", pushed.newValues}});
    }
    // "complete" is false when the push broke off, and "downloads" then still lists what the
    // report holds.
    nlohmann::ordered_json out{{"server", report.server},
                               {"downloads", downloads},
                               {"complete", report.failure.empty()}};
    // The replace handler puts a substitute character in place of invalid UTF-8, for example in a
    // file name; the default handler would throw.
    std::cout << out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  } else if (report.failure.empty()) {
    std::cout << report.downloads.size() << " download(s) pushed to " << report.server << '\n';
  }
  if (!report.failure.empty()) Fail(report.failure);
}

}  // namespace

void AddPushCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<PushOptions>();
  auto* command = app.add_subcommand(
      "push", "Send the archive's downloads the fleet's PostgreSQL server does not have yet (password from ~/.pgpass)");
  command->add_option("--to", options->to,
                      "Connection string of the server, postgresql://user@host[:port]/database (no password; "
                      "default: push_to in tarvin.conf)");
  command->add_flag("--json", options->json, "Print what was pushed as JSON");
  // The options are shared with the callback, while common is held by reference and must outlive
  // the parsing of app.
  command->callback([&common, options] { Push(common, *options); });
}

}  // namespace tarvin::cli
