#include <CLI/CLI.hpp>

#include "cli/Commands.h"

int main(int argc, char** argv) {
  CLI::App app{"tarvin-cli: USB data logger tool"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "tarvin-cli " TARVIN_VERSION);
  app.fallthrough();  // the common options may follow the subcommand
  tarvin::cli::CommonOptions common;
  app.add_option("--data-folder", common.dataFolder, "Folder holding the Logfiles folder (overrides the settings)");
  app.add_option("--settings", common.settingsFile, "Settings record to read (default: tarvin.ini beside the program, else the user's configuration folder)");
  tarvin::cli::AddCommands(app, common);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    app.exit(e);  // prints the help, the version or what was wrong
    return tarvin::cli::ParseErrorStatus(app, e);
  }
  return tarvin::cli::ExitStatus();
}
