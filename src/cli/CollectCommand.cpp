/*
 * Loads the collection profile, downloads and saves the logger's readings, checks the saved record
 * against them, then runs the profile's actions in order. The profile is loaded before a session
 * exists, so an unreadable one ends the run with nothing downloaded. Later failures do not end it:
 * they travel inside the record, and the actions still run and are reported. Problems and action
 * reports go to standard error, which leaves the result on standard output for scripts.
 */
#include <CLI/CLI.hpp>
#include <chrono>
#include <iostream>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "cli/CollectActions.h"
#include "cli/CollectNotify.h"
#include "cli/JournalStream.h"
#include "cli/CollectCommands.h"
#include "cli/OperationSession.h"
#include "core/collect/CollectProfile.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {
namespace {

struct CollectOptions {
  std::string port;
  std::string profile;
  bool json = false;
};

DownloadResult Download(OperationSession& op, bool json) {
  if (!op.Connect()) {
    // The last host message serves as the reason, with a fixed sentence when there is none, so a
    // failed connection always carries some text.
    const std::vector<std::string>& shown = op.session.host.messages;
    DownloadResult failed;
    failed.failure = shown.empty() ? std::string("Failed to connect to the logger.") : TerminalText(shown.back());
    return failed;
  }
  DownloadParts parts{op.session.logger,
                      [&op](const std::function<bool()>& done, std::chrono::seconds limit) {
                        // Waiting goes through the session's own loop; `op` is captured by
                        // reference and outlives the call below.
                        return op.RunUntil(done, limit);
                      },
                      op.session.host.messages};
  DownloadRequest request;
  request.json = json;
  return DownloadAndSave(parts, request);
}

void Collect(const CommonOptions& common, const CollectOptions& options) {
  const std::optional<CollectProfile> profile = LoadCollectProfile(options.profile);
  if (!profile) return;
  // Taken before the session is made, so `record.ms` spans connecting through reading back; a
  // steady clock ignores changes to the system time.
  const auto start = std::chrono::steady_clock::now();
  OperationSession op(common, options.port);
  op.session.host.downloadSource = RecordSource::Collect;
  op.session.logger.Audit().NameDownloadsAs("collect");
  // The state is passed by reference, so ReadBackRecord sees it as the download left it.
  CollectedRecord record = ReadBackRecord(common, *op.session.state, Download(op, options.json), *profile);
  record.ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  // Both problems are only warnings: the first means the file could not be read, the second that
  // it was read but differs. A download that was never saved prints neither.
  if (record.download.saved && !record.saved) {
    std::cerr << "The saved record could not be read back: " << record.readBackProblem << '\n';
  } else if (record.saved && !record.matchesDownload) {
    std::cerr << "The saved record does not hold what was downloaded: " << record.readBackProblem << '\n';
  }
  // What earlier runs could not deliver goes first, once the record is safe.
  const auto outlets = MakeOutlets(profile->notify);
  if (!outlets.empty()) {
    PrintDelivery(RetryOutbox(DataFolderOutbox(*op.session.state), Pointers(outlets)), "outbox: ");
  }
  CollectRun run{common, *profile, op, record, {}, nullptr, std::nullopt};
  StartWorkbookAhead(run);
  for (const CollectAction action : profile->actions) {
    // The report is appended after its action returns, so a summary built during an action lists
    // only the earlier ones.
    ActionReport report = RunCollectAction(action, run);
    std::cerr << PriorityPrefix(report.ok ? Priority::Notice : Priority::Warning) << report.name
              << (report.ok ? ": " : " failed: ") << report.detail << '\n';
    run.reports.push_back(std::move(report));
  }
  if (options.json) {
    // With `replace`, invalid UTF-8 in a text becomes a replacement character; the default handler
    // would throw and lose the whole report.
    std::cout << CollectSummary(run).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  } else if (record.download.finished) {
    if (record.download.saved) std::cout << record.download.path.string() << '\n';
    std::cout << record.download.readings << " readings\n";
  }
}

}  // namespace

// An empty result means the profile was refused and the caller must stop; a missing profile
// instead yields a default one, so the download still happens.
std::optional<CollectProfile> LoadCollectProfile(const std::string& named) {
  const std::optional<std::filesystem::path> file = FindCollectProfile(named);
  if (!file) {
    std::cerr << "No collection profile (--profile, $XDG_CONFIG_HOME/tarvin/collect.toml or "
                 "/etc/tarvin/collect.toml): the download is saved and nothing more is done.\n";
    return CollectProfile{};
  }
  Result<CollectProfile> profile = ReadCollectProfile(*file);
  if (!profile) {
    Fail(profile.error());
    return std::nullopt;
  }
  return std::move(profile.value());
}

void AddCollectCommand(CLI::App& app, const CommonOptions& common) {
  // Shared with the callback because parsing fills the options after this function has returned;
  // `common` is held by reference and must live until then.
  auto options = std::make_shared<CollectOptions>();
  auto* command = app.add_subcommand(
      "collect", "Download and save the logger's readings, then run the collection profile's actions (unattended)");
  command->add_option("--port", options->port, "Serial or SCSI device of the logger (default: every port Connect finds)");
  command->add_option("--profile", options->profile,
                      "Collection profile (default: $XDG_CONFIG_HOME/tarvin/collect.toml, else /etc/tarvin/collect.toml)");
  command->add_flag("--json", options->json, "Print the download, its statistics and each action's outcome as JSON");
  command->callback([&common, options] { Collect(common, *options); });
}

}  // namespace tarvin::cli
