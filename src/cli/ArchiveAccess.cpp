/*
 * Shared groundwork of the commands that read the archive: the time window options, their
 * conversion to UTC, and opening the archive in the data folder, with failures reported here so
 * that callers just return.
 */
#include "cli/ArchiveAccess.h"

#include <CLI/CLI.hpp>
#include <tuple>

#include "cli/CliContext.h"
#include "core/archive/ArchiveTimes.h"
#include "core/state/LoggerState.h"

namespace tarvin::cli {

void AddWindowOptions(CLI::App& command, TimeWindow& window) {
  command.add_option("--from", window.from, "From this local time on, YYYYMMDDhhmmss");
  command.add_option("--to", window.to, "Up to, not including, this local time, YYYYMMDDhhmmss");
}

bool ParseWindow(const TimeWindow& window, std::optional<std::int64_t>& from, std::optional<std::int64_t>& to) {
  for (const auto& [text, name, out] : {std::tuple{&window.from, "--from", &from}, std::tuple{&window.to, "--to", &to}}) {
    // An option left out keeps its output unset, so that side of the window stays open.
    if (text->empty()) continue;
    *out = UtcOfLocalStamp(*text);
    // Parsing stops at the first malformed time, when from may already be set, so callers must
    // drop both on false.
    if (!*out) {
      Fail(std::string(name) + " takes a local time as YYYYMMDDhhmmss; not \"" + *text + "\".");
      return false;
    }
  }
  return true;
}

std::optional<Archive> OpenArchive(const CommonOptions& common) {
  const std::string folder = MakeCliState(common)->DataFolder;
  Result<Archive> archive = Archive::Open(Archive::PathIn(folder));
  if (!archive) {
    Fail(archive.error());
    return std::nullopt;
  }
  return std::move(archive.value());
}

}  // namespace tarvin::cli
