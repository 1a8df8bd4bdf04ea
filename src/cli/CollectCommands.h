#pragma once
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "core/collect/CollectProfile.h"

namespace CLI {
class App;
}

namespace tarvin::cli {

// tarvin-cli collect [--port PATH] [--profile FILE] [--json]: download, save,
// then the profile's actions (reports, statistics, clock, restart, notify).
void AddCollectCommand(CLI::App& app, const CommonOptions& common);
// tarvin-cli collect-rule --port PATH: the udev rule for exactly that adapter.
void AddCollectRuleCommand(CLI::App& app);
// tarvin-cli notify --retry [--profile FILE]: delivers what waits in the outbox.
void AddNotifyCommand(CLI::App& app, const CommonOptions& common);

// The collection profile `named` (or the one found in the usual places);
// an empty one (download only) when there is none. Refused with the
// program's message when it cannot be read.
std::optional<CollectProfile> LoadCollectProfile(const std::string& named);

}  // namespace tarvin::cli
