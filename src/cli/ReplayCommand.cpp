/*
 * Runs the ordinary download steps against a recorded raw dump in place of a logger. The dump is
 * read and parsed, its events are moved into a ReplaySession, and RunDownload works through that
 * session as it would through a live one. The state and the host are shared by the session and the
 * download, so both must outlive the replay.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "cli/DownloadSteps.h"
#include "cli/LoggerOperationCommands.h"
#include "core/base/FileBytes.h"
#include "core/link/RawDump.h"
#include "core/logger/ReplaySession.h"

namespace tarvin::cli {
namespace {

// Far above the dump of the largest download (a few times 2 MiB in hex).
constexpr std::size_t MaxDumpBytes = 512u << 20;

struct ReplayOptions {
  std::string dump;
  DownloadRequest request;
};

bool ReadDump(const std::string& path, ParsedRawDump& dump) {
  std::string text;
  // The size limit is applied while reading, so an oversized file is refused before any parsing.
  switch (ReadFileBytes(path, MaxDumpBytes, text)) {
    case FileReadStatus::CannotOpen: Fail("Cannot open the raw dump " + path + "."); return false;
    case FileReadStatus::TooLarge: Fail(path + " is too large for a raw dump."); return false;
    case FileReadStatus::Ok: break;
  }
  Result<ParsedRawDump> parsed = ParseRawDump(text);
  if (!parsed) {
    Fail(parsed.error());
    return false;
  }
  dump = std::move(parsed.value());
  // A dump that was cut short is still replayed as far as it goes; the note on standard error says
  // so.
  if (!dump.complete) std::cerr << dump.cutNote << '\n';
  return true;
}

// The download fed from the dump on a clock of its own.
void Replay(const CommonOptions& common, const ReplayOptions& options) {
  ParsedRawDump dump;
  if (!ReadDump(options.dump, dump)) return;
  const auto state = MakeCliState(common);
  MoveFormerRecords(common, *state);
  CliHost host;
  host.archiveFolder = state->DataFolder;
  // Marks the source as a replay, which has to be set before the session starts using the host.
  host.downloadSource = RecordSource::Replay;
  ReplaySession replay(*state, host, std::move(dump.events));
  if (replay.Connect()) {
    // The download waits through the replay's own RunUntil, so its time limits are handed to the
    // session that supplies the recorded answers.
    DownloadParts parts{replay.Logger(), [&replay](const std::function<bool()>& done, std::chrono::seconds limit) {
                          return replay.RunUntil(done, limit);
                        },
                        host.messages};
    RunDownload(parts, options.request);
  } else {
    Fail("The dump holds no logger that confirmed who it is.");
  }
  // This is checked after a failed connection as well, since a dump may end before the logger has
  // confirmed itself.
  if (replay.RanOut()) {
    std::cerr << "The replay reached the end of the dump after " << replay.FramesAnswered()
              << " answered frames; what followed was never recorded.\n";
    // Only a status of 0 is turned into incomplete; a failure set earlier is kept.
    if (ExitStatus() == 0) SetExitStatus(ExitIncomplete);
  }
}

}  // namespace

void AddReplayCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<ReplayOptions>();
  auto* command = app.add_subcommand(
      "replay", "Decode a raw dump of a download (download --raw-dump) without the logger and save its record file");
  command->add_option("DUMP", options->dump, "Raw dump file")->required();
  command->add_flag("--manual", options->request.manual, "Willow loggers: the dump is of a manual-logs download");
  command->add_flag("--json", options->request.json, "Print the saved path and reading count as JSON");
  command->callback([&common, options] { Replay(common, *options); });
}

}  // namespace tarvin::cli
