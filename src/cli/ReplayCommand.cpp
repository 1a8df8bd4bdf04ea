/*
 * Feeds a recorded raw dump through the engine and download code in place of a serial link.
 * ReadDump loads and parses the file, then Replay builds an engine on a replay transport and a
 * virtual clock, connects, and runs the download if the logger's identity was confirmed.
 * Transport, engine and waits share the one clock, so timeouts follow replay time. Whether the
 * dump ran out is checked last, once everything has had its chance to read from it.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliContext.h"
#include "cli/CliSession.h"
#include "cli/DownloadSteps.h"
#include "cli/LoggerOperationCommands.h"
#include "core/link/RawDump.h"
#include "core/base/FileBytes.h"
#include "core/families/FamilyTable.h"
#include "core/session/ReplayTransport.h"
#include "core/session/VirtualClock.h"

namespace tarvin::cli {
namespace {

// Far above the dump of the largest download (a few times 2 MiB in hex).
constexpr std::size_t MaxDumpBytes = 512u << 20;

// Offers the engine just the port named in the recording, so that connecting does not look at the
// ports of this machine.
class RecordedPort : public PortSource {
 public:
  explicit RecordedPort(std::string port) : port_(std::move(port)) {}
  std::vector<std::string> EnumeratePorts() override { return {port_}; }

 private:
  std::string port_;
};

struct ReplayOptions {
  std::string dump;
  DownloadRequest request;
};

bool ReadDump(const std::string& path, ParsedRawDump& dump) {
  std::string text;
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
  // A dump that was cut short is still replayed as far as it goes; the note only tells the user.
  if (!dump.complete) std::cerr << dump.cutNote << '\n';
  return true;
}

// The engine and the download, fed from the dump on a clock of their own:
// the same decoders as a download, at once and without the logger.
void Replay(const CommonOptions& common, const ReplayOptions& options) {
  ParsedRawDump dump;
  if (!ReadDump(options.dump, dump)) return;
  const auto state = MakeCliState(common);
  VirtualClock clock;
  // The events are moved out of the dump, so dump.events must not be read after this line.
  ReplayTransport transport(clock, std::move(dump.events));
  CliHost host;
  RecordedPort ports(transport.RecordedPort());
  Engine engine(*state, transport, clock, host, ports, Families());
  OperationHooks hooks;
  engine.SetDownloadHooks(&hooks);
  ConfigSession config{Families()};
  const auto runUntil = [&clock](const std::function<bool()>& done, std::chrono::seconds limit) {
    // The limit is converted from seconds to the clock's thousandths: 600 seconds become 600000.
    return clock.RunUntil(done, static_cast<std::uint64_t>(limit.count()) * 1000);
  };
  engine.Connect();
  // Connecting is over once the reply timer no longer runs; that alone does not mean success,
  // hence the identity check that follows.
  runUntil([&clock] { return !clock.IsTimerRunning(TimerId::Reply); }, std::chrono::seconds{600});
  if (engine.IdentityConfirmed()) {
    DownloadParts parts{engine, hooks, config, nullptr, runUntil};
    RunDownload(parts, options.request);
  } else {
    Fail("The dump holds no logger that confirmed who it is.");
  }
  if (transport.RanOut()) {
    std::cerr << "The replay reached the end of the dump after " << transport.FramesAnswered()
              << " answered frames; what followed was never recorded.\n";
    // Set only while the status is still 0, so that the code of an earlier failure is not replaced
    // by the milder one.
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
