/*
 * Carries out what a collection profile asks for after a download: report files, statistics,
 * commands to the logger and sends to other services. RunCollectAction leads through Timed to
 * RunAction, which picks the function, and failures come back as an ActionReport with a text. The
 * functions share one CollectRun, so their order counts: Pdf leaves its path for Notify, and
 * CollectSummary lists only the reports gathered so far. When both pdf and xlsx are wanted,
 * StartWorkbookAhead can build the workbook on another thread in the meantime.
 */
#include "cli/CollectActions.h"

#include <chrono>
#include <functional>
#include <system_error>

#include "cli/CollectNotify.h"
#include "cli/OffscreenApplication.h"
#include "cli/OperationSession.h"
#include "cli/PushTarget.h"
#include "cli/StampJson.h"
#include "core/export/CsvExport.h"
#include "core/export/WorkbookExport.h"
#include "core/operations/DeviceOperations.h"
#include "core/state/LoggerState.h"
#include "outlets/mqtt/LivePublisher.h"
#include "outlets/postgres/FleetPush.h"
#include "render/report/PdfReport.h"

namespace tarvin::cli {
namespace {

// ModeLimit bounds the wait for the logger to confirm its log mode; BrokerLimit is handed to the
// MQTT publish.
constexpr std::chrono::seconds ModeLimit{30};
constexpr std::chrono::seconds BrokerLimit{10};

// The time stays 0 here; Timed fills it in when the action has returned.
ActionReport Done(CollectAction action, std::string detail) { return {ActionName(action), true, std::move(detail), 0}; }
ActionReport Failed(CollectAction action, std::string detail) {
  return {ActionName(action), false, std::move(detail), 0};
}

// Why the actions on the record file cannot run; empty when they can.
std::string WithoutRecord(const CollectedRecord& record) {
  // The checks run from the earliest cause to the latest, so a failed download is named as such
  // and not as an empty logger. What is left at the end is a file that was saved but has no layout
  // read back from it.
  if (record.saved) return {};
  if (!record.download.failure.empty()) return "no record was saved: " + record.download.failure;
  if (!record.download.saved) return "no record was saved: the logger held no readings";
  return "the saved record could not be read back: " + record.readBackProblem;
}

// The report's path: the logger's own folder from the profile, else the
// action's, else beside the record file; the folder is made when missing.
std::filesystem::path ReportPath(const CollectRun& run, const std::optional<std::filesystem::path>& folder,
                                 const char* extension, std::error_code& error) {
  const std::filesystem::path& record = run.record.download.path;
  std::filesystem::path chosen = record.parent_path();
  const LoggerOverrides* overrides = run.profile.For(run.record.serial);
  // The logger's own folder wins over the action's: with "/pdf" for the action and "/lab7" for
  // this serial, the report goes to "/lab7".
  if (overrides != nullptr && overrides->folder) {
    chosen = *overrides->folder;
  } else if (folder) {
    chosen = *folder;
  }
  // A folder that already exists is no error. A failure is only left in error, so the caller has
  // to look there before it writes to the path.
  std::filesystem::create_directories(chosen, error);
  // Only the last extension is replaced: "A12.dat" gives "A12.pdf" or "A12.xlsx", so the reports
  // of one record can share a folder.
  return chosen / record.stem().concat(extension);
}

// write takes the path and returns an empty string on success, else the problem as text. It is not
// called when there is no record to read or the folder cannot be made, so it may dereference the
// saved record.
template <typename Write>
ActionReport WriteReport(CollectAction action, CollectRun& run, const std::optional<std::filesystem::path>& folder,
                         const char* extension, Write write) {
  if (const std::string why = WithoutRecord(run.record); !why.empty()) return Failed(action, why);
  std::error_code error;
  const std::filesystem::path path = ReportPath(run, folder, extension, error);
  if (error) return Failed(action, "cannot make the folder " + path.parent_path().string() + ": " + error.message());
  const std::string problem = write(path);
  if (!problem.empty()) return Failed(action, problem);
  return Done(action, path.string());
}

// Turns a Result into the text WriteReport expects, where empty means success.
std::string Problem(const Result<void>& result) { return result ? std::string() : result.error(); }

ActionReport Pdf(CollectRun& run) {
  return WriteReport(CollectAction::Pdf, run, run.profile.pdfFolder, ".pdf", [&run](const std::filesystem::path& path) {
    // Started by the first pdf that needs it and kept in run, so it outlives this action and is
    // not started twice.
    if (!run.application) run.application = StartOffscreenApplication();
    render::GraphOptions graph;
    graph.limits = run.record.limits.limits;
    QString error;
    if (!render::WritePdfReport(*run.record.saved, QString::fromStdString(path.string()), error, {}, graph)) {
      return error.toStdString();
    }
    // Set only after the file is written, because Notify hands this path on with its message.
    run.record.report = path;
    return std::string();
  });
}

// Computes nothing itself: the statistics are already in the record and only totals are reported.
// Two channels with 3 and 1 excursions and one gap give "4 excursions, 1 gaps", followed by where
// the limits came from.
ActionReport Stats(CollectRun& run) {
  if (const std::string why = WithoutRecord(run.record); !why.empty()) return Failed(CollectAction::Stats, why);
  std::size_t excursions = 0;
  for (const ChannelSummary& channel : run.record.statistics.channels) excursions += channel.excursions.size();
  return Done(CollectAction::Stats, std::to_string(excursions) + " excursions, " +
                                        std::to_string(run.record.statistics.gaps.size()) + " gaps (limits: " +
                                        run.record.limits.source + ")");
}

ActionReport SyncTime(CollectRun& run) {
  // The link may have dropped since the download, so it is checked before the exchange starts.
  if (!run.logger.session.engine.Connected()) return Failed(CollectAction::SyncTime, "the logger is gone");
  const Result<void> synced = run.logger.SyncTime();
  if (!synced) return Failed(CollectAction::SyncTime, synced.error());
  return Done(CollectAction::SyncTime, "the logger's clock is set to this computer's");
}

// Clears the logger's memory, so only once its readings are known to be safe
// on disk; the Larch loggers are switched back to logging afterwards.
ActionReport RestartLogging(CollectRun& run) {
  constexpr CollectAction action = CollectAction::RestartLogging;
  const CollectedRecord& record = run.record;
  const char* kept = "; the logger keeps its logs";
  // The checks on the download come before anything is sent, because a cleared memory cannot be
  // brought back. Each of them must hold by itself: finished without a failure, complete, and read
  // back as downloaded.
  if (!record.download.finished || !record.download.failure.empty()) {
    return Failed(action, std::string("not run: the download failed") + kept);
  }
  if (!record.download.complete) return Failed(action, std::string("not run: the download is incomplete") + kept);
  // A logger that held no readings has no file to compare, so it passes here and can still be set
  // logging again.
  if (record.download.saved && !record.matchesDownload) {
    return Failed(action, "not run: the saved record did not read back as downloaded (" + record.readBackProblem +
                              ")" + kept);
  }
  Engine& engine = run.logger.session.engine;
  if (!engine.Connected()) return Failed(action, "the logger is gone");
  if (!engine.CanDelete()) return Failed(action, "this logger cannot clear its logs now");
  CliHost& host = run.logger.session.host;
  // Tells messages of this delete from earlier ones: with 2 shown before and 3 after, the last is
  // quoted as the reason; with 2 still, a plain text is used.
  const std::size_t shown = host.messages.size();
  // The host answers questions from this flag, and without it a confirmation would be declined. It
  // is taken back right after the exchange, so later questions are not answered yes by accident.
  host.answerYes = true;
  const bool cleared = run.logger.RunExchange([](Engine& e) { return DeleteLogs(e); });
  host.answerYes = false;
  if (!cleared) {
    return Failed(action, host.messages.size() > shown ? TerminalText(host.messages.back())
                                                       : std::string("the logger did not confirm the delete"));
  }
  // A logger without logging modes has nothing to switch back, so the cleared logs are the whole
  // result.
  if (!engine.Offers(FamilyCommand::LoggingModes)) return Done(action, "the logger's logs are cleared");
  LoggerState& state = *run.logger.session.state;
  // Forgets the known mode before the switch. Otherwise a state that already said Log would pass
  // the check below as a confirmation, although the logger had not answered.
  state.DeviceState = RunStateUnknown;
  if (!engine.CanLog() || !SetLoggingMode(engine, LoggerMode::Log)) {
    return Failed(action, "the logs are cleared, but the logger cannot be switched to logging");
  }
  // Ends when the reply timer stops or the limit passes. Neither proves the switch, so the mode is
  // compared afterwards.
  run.logger.RunUntil([&run] { return !run.logger.session.loop.IsTimerRunning(TimerId::Reply); }, ModeLimit);
  if (state.DeviceState != static_cast<std::uint8_t>(LoggerMode::Log)) {
    return Failed(action, "the logs are cleared, but the logger did not confirm the log mode");
  }
  return Done(action, "the logger's logs are cleared and it logs again");
}

ActionReport Notify(CollectRun& run) {
  // Built first because the conditions of [notify] are judged on it. This action's own report
  // cannot be in it, as it exists only once the function returns.
  const nlohmann::ordered_json summary = CollectSummary(run);
  if (!NotifyWanted(run.profile.notify.when, summary)) {
    // Staying silent on purpose counts as success, so a quiet collection does not look like a
    // failed one.
    return Done(CollectAction::Notify, "not sent: this collection meets no condition of [notify] when");
  }
  const auto outlets = MakeOutlets(run.profile.notify);
  const DeliveryReport delivery =
      DeliverOrKeep(MakeNotification(summary, run.record.report.string(), run.profile), Pointers(outlets),
                    DataFolderOutbox(*run.logger.session.state));
  std::string detail;
  // Joins the lines without a leading separator: "a" and "b" give "a; b".
  for (const std::string& line : delivery.lines) detail += (detail.empty() ? "" : "; ") + line;
  return {ActionName(CollectAction::Notify), delivery.allDelivered, detail, 0};
}

// Sends whatever the archive holds that the fleet server does not: this
// download, and any an earlier push could not send.
ActionReport Push(CollectRun& run) {
  constexpr CollectAction action = CollectAction::Push;
  const Result<std::string> connection =
      PushTarget(run.common, run.profile.pushTo.value_or(""), "[push] to in " + run.profile.file.string());
  if (!connection) return Failed(action, connection.error());
  const outlets::PushReport report = outlets::PushDataFolder(run.logger.session.state->DataFolder, connection.value());
  std::string detail = std::to_string(report.downloads.size()) + " download(s) pushed to " + report.server;
  // The count stays in the text of a failure, so the report tells both how many downloads are
  // listed as pushed and what went wrong.
  if (!report.failure.empty()) return Failed(action, detail + "; " + report.failure);
  return Done(action, detail);
}

ActionReport Mqtt(CollectRun& run) {
  constexpr CollectAction action = CollectAction::Mqtt;
  const MqttSettings& settings = *run.profile.mqtt;  // the profile refuses mqtt without [mqtt]
  // Prefix and target are checked before the summary is built, so a bad setting ends the action
  // without a publish.
  if (const Result<void> prefix = outlets::CheckTopicPrefix(settings.topicPrefix); !prefix) {
    return Failed(action, prefix.error());
  }
  const Result<outlets::MqttTarget> target =
      outlets::ParseMqttTarget({settings.url, settings.user, settings.passwordFile, settings.caFile});
  if (!target) return Failed(action, target.error());
  // -1 puts the JSON on one line. With replace, bytes that are not valid UTF-8, such as in a file
  // path, become the replacement character; the default handler would throw.
  const std::string summary =
      CollectSummary(run).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  const Result<void> sent =
      outlets::PublishDownloadSummary(target.value(), settings.topicPrefix, run.record.serial, summary, BrokerLimit);
  if (!sent) return Failed(action, sent.error());
  return Done(action, "the summary went to " + target.value().Shown() + " as " +
                          outlets::DownloadTopic(settings.topicPrefix, run.record.serial));
}

ActionReport Xlsx(CollectRun& run) {
  return WriteReport(CollectAction::Xlsx, run, run.profile.xlsxFolder, ".xlsx",
                     [&run](const std::filesystem::path& path) { return Problem(ExportWorkbook(*run.record.saved, path)); });
}

// There is no default case, so a compiler that checks switches can point out an action that was
// left out. The line after the switch answers for a value outside the enumeration.
ActionReport RunAction(CollectAction action, CollectRun& run) {
  switch (action) {
    case CollectAction::Pdf:
      return Pdf(run);
    case CollectAction::Xlsx:
      return Xlsx(run);
    case CollectAction::Csv:
      return WriteReport(action, run, run.profile.csvFolder, ".csv", [&run](const std::filesystem::path& path) {
        return Problem(ExportCsv(*run.record.saved, path));
      });
    case CollectAction::Stats:
      return Stats(run);
    case CollectAction::SyncTime:
      return SyncTime(run);
    case CollectAction::RestartLogging:
      return RestartLogging(run);
    case CollectAction::Notify:
      return Notify(run);
    case CollectAction::Push:
      return Push(run);
    case CollectAction::Mqtt:
      return Mqtt(run);
  }
  return Failed(action, "not an action");
}

// Uses the steady clock, so a change of the computer's time cannot distort the result. For a
// workbook built ahead this runs on the worker and measures the build, not the wait for it.
ActionReport Timed(CollectAction action, CollectRun& run) {
  const auto start = std::chrono::steady_clock::now();
  ActionReport report = RunAction(action, run);
  report.ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  return report;
}

}  // namespace

void StartWorkbookAhead(CollectRun& run) {
  // With only one of the two there is nothing to overlap, and the action runs in its turn.
  if (!run.profile.Has(CollectAction::Xlsx) || !run.profile.Has(CollectAction::Pdf)) return;
  // The task holds run by reference, so run must stay alive, and the profile, the saved record and
  // its path unchanged, until the result is fetched. Pdf may set the report path meanwhile, as the
  // workbook does not read it.
  run.workbookAhead = std::async(std::launch::async, [&run] { return Timed(CollectAction::Xlsx, run); });
}

ActionReport RunCollectAction(CollectAction action, CollectRun& run) {
  // get() waits for the worker if it is still busy and works only once per future. The reset makes
  // a further xlsx request run the normal way.
  if (action == CollectAction::Xlsx && run.workbookAhead) {
    ActionReport report = run.workbookAhead->get();
    run.workbookAhead.reset();
    return report;
  }
  return Timed(action, run);
}

nlohmann::ordered_json CollectSummary(const CollectRun& run) {
  const CollectedRecord& record = run.record;
  nlohmann::ordered_json excursions = nlohmann::ordered_json::array();
  nlohmann::ordered_json mkt = nlohmann::ordered_json::array();
  // Null statistics have no "channels" to index, and the const access below needs the key to
  // exist. Both lists then stay empty and the excursion count is 0.
  if (!record.statisticsJson.is_null()) {
    for (const auto& channel : record.statisticsJson["channels"]) {
      mkt.push_back(channel["mkt"]);
      for (const auto& excursion : channel["excursions"]) {
        // Flattens the excursions of the channels into one list, each with its channel in front.
        // An excursion of channel 2 starts with "channel": 2, followed by its own fields.
        nlohmann::ordered_json listed{{"channel", channel["index"]}};
        listed.update(excursion);
        excursions.push_back(listed);
      }
    }
  }
  nlohmann::ordered_json actions = nlohmann::ordered_json::array();
  for (const ActionReport& report : run.reports) {
    actions.push_back({{"name", report.name}, {"ok", report.ok}, {"detail", report.detail}, {"ms", report.ms}});
  }
  const DownloadResult& download = record.download;
  // File, first, last, downloaded_at and error become null when there is nothing to tell, so their
  // keys can be relied on. The last reading has index ReadingCount - 1, so 100 readings end at 99.
  // Complete needs a finished download, a complete one and no failure together.
  nlohmann::ordered_json summary{
      {"file", download.saved ? nlohmann::ordered_json(download.path.string()) : nullptr},
      {"readings", download.readings},
      {"complete", download.finished && download.complete && download.failure.empty()},
      {"serial", record.serial},
      {"model", record.model},
      {"first", record.saved ? StampOrNull(*record.saved, 0) : nullptr},
      {"last", record.saved ? StampOrNull(*record.saved, record.saved->ReadingCount - 1) : nullptr},
      {"downloaded_at", record.saved && record.saved->FileMetadata
                            ? nlohmann::ordered_json(record.saved->FileMetadata->downloadedAt)
                            : nullptr},
      {"error", download.failure.empty() ? nullptr : nlohmann::ordered_json(download.failure)},
      {"download_ms", record.ms},
      {"excursions", {{"count", excursions.size()}, {"list", excursions}}},
      {"mkt", mkt},
      {"actions", actions}};
  // The one key that depends on the profile; it is null when the action was asked for but there
  // are no statistics.
  if (run.profile.Has(CollectAction::Stats)) summary["statistics"] = record.statisticsJson;
  return summary;
}

}  // namespace tarvin::cli
