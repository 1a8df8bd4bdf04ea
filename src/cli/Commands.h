#pragma once
#include <string>

namespace CLI {
class App;
}

namespace tarvin::cli {

struct CommonOptions {
  std::string dataFolder;
  std::string settingsFile;
};

// Registers every subcommand; each lives in a file of its own.
void AddCommands(CLI::App& app, const CommonOptions& common);

// Exit statuses of the logger commands: 0 done and confirmed by the logger;
// 1 failed; 2 readings saved, but some are known to be missing.
inline constexpr int ExitFailed = 1;
inline constexpr int ExitIncomplete = 2;

// Exit status set by the subcommand that ran.
int ExitStatus();
void SetExitStatus(int status);

}  // namespace tarvin::cli
