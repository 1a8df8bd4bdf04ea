#pragma once
#include "cli/Commands.h"

namespace tarvin::cli {

// `verify FILE`: whether a record is as it was sealed; `keys show`: this
// installation's public key.
void AddVerifyCommand(CLI::App& app, const CommonOptions& common);
void AddKeysCommand(CLI::App& app, const CommonOptions& common);

}  // namespace tarvin::cli
