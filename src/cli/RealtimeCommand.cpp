/*
 * Runs a fixed number of realtime samples and reports the saved file and the count taken. The
 * configuration is read first, because the time limit is worked out from the sampling interval.
 * Sampling then runs on the session's loop until enough samples are in, the connection is lost or
 * the limit passes, and is stopped before the results are examined.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliContext.h"
#include "cli/LoggerOperationCommands.h"
#include "cli/OperationSession.h"

namespace tarvin::cli {
namespace {

struct RealtimeOptions {
  std::string port;
  int samples = 0;
};

void Realtime(const CommonOptions& common, const RealtimeOptions& options) {
  OperationSession op(common, options.port);
  if (!op.Connect()) return;
  if (!op.ReadConfiguration()) {
    Fail("Failed to read the logger's configuration.");
    return;
  }
  RealtimeSampling& sampling = op.hooks.Realtime();
  LoggerState& s = *op.session.state;
  if (!sampling.Start(op.session.engine)) {
    Fail("This logger cannot sample in realtime.");
    return;
  }
  // Each sample may be missed once or twice before the run gives up.
  const auto limit = std::chrono::seconds(std::max<int>(1, s.SamplingInterval) * (options.samples + 2) + 10);
  // At an interval of 10 with 5 samples the limit is 10 * (5 + 2) + 10 = 80 seconds; an interval
  // of 0 is counted as 1.
  const bool complete = op.RunUntil([&] { return sampling.SamplesTaken() >= options.samples; }, limit);
  // Sampling may already have ended by itself, for example with the connection, so it is stopped
  // only while still marked as running.
  if (s.RealtimeRunning) sampling.Stop(op.session.engine);
  const bool saved = s.ReadingCount > 0 && !s.OpenFilePath.empty();
  if (saved) std::cout << s.OpenFilePath << '\n';
  std::cout << sampling.SamplesTaken() << " samples\n";
  if (!complete) {
    // A short run whose readings reached a file counts as incomplete; one that left no file counts
    // as failed.
    Fail("The logger stopped answering before all samples arrived.", saved ? ExitIncomplete : ExitFailed);
  } else if (s.ReadingCount > 0 && !saved) {
    SetExitStatus(ExitFailed);  // the save failure is on standard error already
  }
}

}  // namespace

void AddRealtimeCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<RealtimeOptions>();
  auto* command = app.add_subcommand("realtime", "Sample the logger N times at its interval, then stop and save");
  command->add_option("--port", options->port, "Serial device of the logger (default: every port Connect finds)");
  // The lower bound matters: with 0 samples the wait would be over at once, since 0 taken already
  // satisfies it.
  command->add_option("--samples", options->samples, "Number of samples")->required()->check(CLI::Range(1, 140000));
  command->callback([&common, options] { Realtime(common, *options); });
}

}  // namespace tarvin::cli
