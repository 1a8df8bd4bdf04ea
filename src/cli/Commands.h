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

// Exit status set by the subcommand that ran.
int ExitStatus();
void SetExitStatus(int status);

}  // namespace tarvin::cli
