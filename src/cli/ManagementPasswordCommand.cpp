/*
 * Sets or removes the management password hash in the text settings file. The existing file is
 * loaded first, one key is changed and the whole is saved, so the other settings survive. The
 * audit entry and the printed path come after the save, so a failed change leaves neither.
 */
#include "cli/ManagementPasswordCommand.h"

#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>

#include "cli/CliContext.h"
#include "core/state/LoggerState.h"
#include "core/state/SettingsExtra.h"
#include "core/state/SettingsPassword.h"
#include "core/state/SettingsTextFile.h"

namespace tarvin::cli {
namespace {

struct PasswordOptions {
  bool clear = false;
};

void Run(const CommonOptions& common, const PasswordOptions& options) {
  const std::filesystem::path record =
      SettingsPath(common);
  const std::filesystem::path textFile = SettingsTextPath(record);
  SettingsTextFile file;
  // A missing file is fine and starts an empty one. A file that exists but cannot be loaded stops
  // the command, because saving over it would lose its settings.
  if (std::filesystem::exists(textFile) && !file.Load(textFile)) {
    Fail("Cannot read " + textFile.string() + ".");
    return;
  }
  if (options.clear) {
    file.Remove(ManagementPasswordHashKey);
  } else {
    // Read from standard input so the password never shows in a process list
    // or a shell history.
    std::string password;
    std::getline(std::cin, password);
    // Input with Windows line ends leaves a carriage return after getline, which would otherwise
    // become part of the password.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    // Also catches input that ends before any text.
    if (password.empty()) {
      Fail("The management password may not be empty (use --clear to remove it).");
      return;
    }
    const std::string hash = HashManagementPassword(password);
    // An empty hash signals that hashing failed, and is never stored.
    if (hash.empty() || !file.Set(ManagementPasswordHashKey, hash)) {
      Fail("The management password could not be hashed.");
      return;
    }
  }
  // On a first run the settings folder may not exist yet.
  std::error_code error;
  if (textFile.has_parent_path()) std::filesystem::create_directories(textFile.parent_path(), error);
  // The error stays clear when the path has no parent folder or the folder already exists, so only
  // a real failure stops the save.
  if (error || !file.Save(textFile)) {
    Fail("Cannot write " + textFile.string() + ".");
    return;
  }
  // Only that it changed: never the password or its hash.
  KeepInAuditTrail(common, MakeCliState(common)->DataFolder,
                   {"password-change", {}, options.clear ? R"({"cleared":true})" : R"({"cleared":false})", {}});
  std::cout << textFile.string() << '\n';
}

}  // namespace

void AddManagementPasswordCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<PasswordOptions>();
  CLI::App* command = app.add_subcommand(
      "management-password",
      "Set the management password from the first line of standard input (stored only as a salted hash)");
  command->add_flag("--clear", options->clear, "Remove the management password; the protected items stay read-only");
  command->callback([&common, options] { Run(common, *options); });
}

}  // namespace tarvin::cli
