#include "cli/Commands.h"

#include <CLI/CLI.hpp>

namespace tarvin::cli {
namespace {
int exitStatus = 0;
}

void AddCommands(CLI::App& app, const CommonOptions& common) {
  (void)app;
  (void)common;
}

int ExitStatus() { return exitStatus; }
void SetExitStatus(int status) { exitStatus = status; }

}  // namespace tarvin::cli
