#pragma once
#include "cli/Commands.h"

namespace tarvin::cli {

// The commands that work on record files, one file each.
void AddInfoCommand(CLI::App& app, const CommonOptions& common);
void AddDumpCommand(CLI::App& app, const CommonOptions& common);
void AddQueryCommand(CLI::App& app, const CommonOptions& common);
void AddConvertCommand(CLI::App& app, const CommonOptions& common);
void AddStatsCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
