/*
 * Switches a connected logger to one of three modes and reports whether the logger confirmed it.
 * The parser turns the mode word into an enum value, SetMode sends it through an OperationSession,
 * and the logger's state is then compared with what was asked. The state must be cleared before
 * the command goes out, since the comparison is the only proof of success.
 */
#include <CLI/CLI.hpp>
#include <iostream>
#include <map>

#include "cli/CliContext.h"
#include "cli/LoggerOperationCommands.h"
#include "cli/OperationSession.h"
#include "core/operations/DeviceOperations.h"

namespace tarvin::cli {
namespace {

struct ModeOptions {
  std::string port;
  LoggerMode mode = LoggerMode::Standby;
};

void SetMode(const CommonOptions& common, const ModeOptions& options) {
  OperationSession op(common, options.port);
  if (!op.Connect()) return;
  LoggerState& s = *op.session.state;
  if (!op.session.engine.Offers(FamilyCommand::LoggingModes)) {
    Fail("Only Larch loggers switch between log, standby and stop.");
    return;
  }
  // Acknowledging the mode is what sets the state; clear it so a stale one
  // cannot pass for an answer.
  s.DeviceState = RunStateUnknown;
  if (!SetLoggingMode(op.session.engine, options.mode)) {
    Fail("The mode could not be sent.");
    return;
  }
  // The enum's numeric value is compared directly with DeviceState, so the LoggerMode values have
  // to stay equal to the state codes the logger reports.
  const auto wanted = static_cast<std::uint8_t>(options.mode);
  // The result is not needed: the wait also ends on a lost connection or after 30 seconds, and the
  // comparison below judges all of these cases alike.
  op.RunUntil([&] { return !op.session.loop.IsTimerRunning(TimerId::Reply); }, std::chrono::seconds(30));
  if (s.DeviceState != wanted) {
    Fail("The logger did not confirm the mode.");
    return;
  }
  std::cerr << "The logger confirmed the mode.\n";
}

}  // namespace

void AddModeCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<ModeOptions>();
  auto* command = app.add_subcommand("mode", "Switch a Larch logger to log, standby or stop");
  const std::map<std::string, LoggerMode> modes{
      {"log", LoggerMode::Log}, {"standby", LoggerMode::Standby}, {"stop", LoggerMode::Stop}};
  // The transformer replaces the word before it is stored and ignores case, so "STOP" becomes
  // LoggerMode::Stop; an unknown word is refused while parsing.
  command->add_option("mode", options->mode, "log, standby or stop")
      ->required()
      ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case));
  command->add_option("--port", options->port, "Serial device of the logger (default: every port Connect finds)");
  command->callback([&common, options] { SetMode(common, *options); });
}

}  // namespace tarvin::cli
