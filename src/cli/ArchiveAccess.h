#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "cli/Commands.h"
#include "core/archive/Archive.h"

namespace tarvin::cli {

// --from and --to of the archive and audit commands, as typed.
struct TimeWindow {
  std::string from;
  std::string to;
};

void AddWindowOptions(CLI::App& command, TimeWindow& window);

// --from and --to as UTC; false (after saying why) when one is malformed.
bool ParseWindow(const TimeWindow& window, std::optional<std::int64_t>& from, std::optional<std::int64_t>& to);

// The archive of the data folder; on failure says why and gives none.
std::optional<Archive> OpenArchive(const CommonOptions& common);

}  // namespace tarvin::cli
