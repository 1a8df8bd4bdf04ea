#pragma once
#include <string>

namespace CLI {
class App;
class ParseError;
}

namespace tarvin::cli {

struct CommonOptions {
  std::string dataFolder;
  std::string settingsFile;
  // --reason: why a change is made, kept in the audit trail.
  std::string reason;
};

// Registers every subcommand; each lives in a file of its own.
void AddCommands(CLI::App& app, const CommonOptions& common);

// Exit statuses of the logger commands: 0 done and confirmed by the logger;
// 1 failed; 2 readings saved, but some are known to be missing.
inline constexpr int ExitFailed = 1;
inline constexpr int ExitIncomplete = 2;
// The accessory commands' 2: a value that cannot be sent.
inline constexpr int ExitUnsendable = 2;

// Marks a subcommand whose values go to a logger or its accessory: a value
// the parser refuses (malformed, out of range) exits 2 there, as a value that
// cannot be sent.
void SendsValues(CLI::App* command);
// The exit status of a command line the parser refused: 0 for --help and
// --version, 2 for a bad value of a command that sends it, 1 otherwise (never
// the parser's own codes, which scripts could not tell from the program's).
int ParseErrorStatus(const CLI::App& app, const CLI::ParseError& error);

// Exit status set by the subcommand that ran.
int ExitStatus();
void SetExitStatus(int status);

}  // namespace tarvin::cli
