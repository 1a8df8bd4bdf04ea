/*
 * Downloads a logger's readings over a live connection and can keep a raw dump of the traffic.
 * Download opens the session, starts the recorder if a dump was asked for, connects, and hands the
 * session's parts to RunDownload, which does the work and prints the result. The dump is written
 * last, whether or not the connection succeeded.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliContext.h"
#include "cli/DownloadSteps.h"
#include "cli/LoggerOperationCommands.h"
#include "cli/OperationSession.h"
#include "core/link/RawDump.h"

namespace tarvin::cli {
namespace {

struct DownloadOptions {
  std::string port;
  std::string rawDump;
  DownloadRequest request;
};

// Written whatever became of the download: a failed one is what support needs.
void WriteDump(const RecordingTransport& recorder, const std::string& path) {
  std::error_code error;
  if (!WriteRawDump(path, recorder.Events(), recorder.ElapsedMs(), &error)) {
    Fail("Cannot write the raw dump " + path + ": " + error.message() + ".");
    return;
  }
  // These notes go to standard error, so the path or JSON on standard output stays usable by a
  // script.
  if (recorder.Overflowed()) std::cerr << "The raw dump stops where it reached its size limit.\n";
  std::cerr << "Raw dump: " << path << '\n';
}

void Download(const CommonOptions& common, const DownloadOptions& options) {
  OperationSession op(common, options.port);
  // Must come before Connect, or the dump would lack the connection's own frames.
  if (!options.rawDump.empty()) op.session.recorder.Record(true);
  if (op.Connect()) {
    // The parts hold references into op, including its message list, so they must not outlive it;
    // RunDownload sees messages added while it runs.
    DownloadParts parts{op.session.logger,
                        [&op](const std::function<bool()>& done, std::chrono::seconds limit) {
                          return op.RunUntil(done, limit);
                        },
                        op.session.host.messages};
    RunDownload(parts, options.request);
  }
  if (!options.rawDump.empty()) WriteDump(op.session.recorder, options.rawDump);
}

}  // namespace

void AddDownloadCommand(CLI::App& app, const CommonOptions& common) {
  // The callback shares ownership, because parsing fills these fields after this function has
  // returned.
  auto options = std::make_shared<DownloadOptions>();
  auto* command = app.add_subcommand("download", "Download the logger's readings and save them as a record file");
  command->add_option("--port", options->port, "Serial or SCSI device of the logger (default: every port Connect finds)");
  command->add_flag("--manual", options->request.manual, "Willow loggers: download the manual logs (Manu)");
  command->add_flag("--json", options->request.json, "Print the saved path and reading count as JSON");
  command->add_option("--raw-dump", options->rawDump,
                      "Also write every frame sent and block received, with its time, to this file (for support; "
                      "tarvin-cli replay reads it)");
  command->callback([&common, options] { Download(common, *options); });
}

}  // namespace tarvin::cli
