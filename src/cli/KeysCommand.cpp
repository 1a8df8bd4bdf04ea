/*
 * Prints the public part of the installation's sealing key, which is looked up in the folder of
 * the settings file and created if it is not there yet.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/CliContext.h"
#include "cli/SealCommands.h"
#include "core/crypto/InstallationKey.h"
#include "core/state/SettingsLocation.h"

namespace tarvin::cli {
namespace {

// Only the public half is ever printed.
void RunKeysShow(const CommonOptions& common) {
  const Result<std::shared_ptr<const InstallationKey>> key =
      InstallationKey::OpenOrCreate(SettingsFolderOf(SettingsPath(common)));
  if (!key) return Fail(key.error());
  const PublicKey& publicKey = key.value()->Public();
  // Nothing is put between the two parts, so the PEM text has to end with its own line break for
  // the fingerprint to start a new line.
  std::cout << publicKey.Pem() << "fingerprint " << publicKey.Fingerprint() << '\n';
}

}  // namespace

void AddKeysCommand(CLI::App& app, const CommonOptions& common) {
  CLI::App* keys = app.add_subcommand("keys", "This installation's record sealing key");
  keys->require_subcommand(1);
  CLI::App* show = keys->add_subcommand("show", "Print the public key (PEM) and its fingerprint");
  show->callback([&common] { RunKeysShow(common); });
}

}  // namespace tarvin::cli
