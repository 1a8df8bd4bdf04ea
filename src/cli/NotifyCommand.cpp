/*
 * Tries again to deliver the notifications waiting in the outbox. The profile supplies the
 * outlets, the CLI state locates the outbox, and the exit status reports whether something is
 * still waiting.
 */
#include <CLI/CLI.hpp>

#include "cli/CliContext.h"
#include "cli/CollectCommands.h"
#include "cli/CollectNotify.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {
namespace {

struct NotifyOptions {
  std::string profile;
  bool retry = false;
};

void Retry(const CommonOptions& common, const NotifyOptions& options) {
  const std::optional<CollectProfile> profile = LoadCollectProfile(options.profile);
  if (!profile) return;
  const auto state = MakeCliState(common);
  const Outbox outbox = DataFolderOutbox(*state);
  // Kept in a local variable because RetryOutbox works with pointers to these outlets, which must
  // live until it returns.
  const auto outlets = MakeOutlets(profile->notify);
  PrintDelivery(RetryOutbox(outbox, Pointers(outlets)), "");
  // Judged by what is left in the outbox, so one undelivered notification is enough to fail.
  if (!outbox.Empty()) SetExitStatus(ExitFailed);
}

}  // namespace

void AddNotifyCommand(CLI::App& app, const CommonOptions& common) {
  auto options = std::make_shared<NotifyOptions>();
  auto* command = app.add_subcommand("notify", "Notifications of collect that could not be delivered");
  // The flag is required, so Retry runs without looking at its value.
  command->add_flag("--retry", options->retry, "Deliver what waits in the outbox; exit 0 when it is empty afterwards")
      ->required();
  command->add_option("--profile", options->profile,
                      "Collection profile (default: $XDG_CONFIG_HOME/tarvin/collect.toml, else /etc/tarvin/collect.toml)");
  command->callback([&common, options] { Retry(common, *options); });
}

}  // namespace tarvin::cli
