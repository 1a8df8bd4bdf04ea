#include <CLI/CLI.hpp>

#include "cli/CliContext.h"
#include "cli/Commands.h"
#include "cli/JournalStream.h"
#include "core/state/FoldersHelp.h"
#include "core/state/LoggerState.h"

int main(int argc, char** argv) {
  tarvin::cli::UseJournalPrefixes();
  CLI::App app{"tarvin-cli: USB data logger tool"};
  app.require_subcommand(1);
  app.set_version_flag("--version", "tarvin-cli " TARVIN_VERSION);
  app.fallthrough();  // the common options may follow the subcommand
  tarvin::cli::CommonOptions common;
  app.add_option("--data-folder", common.dataFolder,
                 "Folder holding the Logfiles folder (overrides the settings; nothing is moved into it)");
  app.add_option("--settings", common.settingsFile,
                 "Settings record to read (default: tarvin.ini in $XDG_CONFIG_HOME/tarvin, or beside the program "
                 "when one stands there)");
  app.add_option("--reason", common.reason,
                 "Why this change is made, kept in the audit trail (required when the settings ask for one)");
  // Read when the help is printed, so it names the folders --settings and
  // --data-folder chose.
  app.footer([&common] {
    return tarvin::FoldersHelp(tarvin::cli::SettingsPath(common), tarvin::cli::MakeCliState(common)->DataFolder);
  });
  tarvin::cli::AddCommands(app, common);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    app.exit(e);  // prints the help, the version or what was wrong
    return tarvin::cli::ParseErrorStatus(app, e);
  }
  return tarvin::cli::ExitStatus();
}
