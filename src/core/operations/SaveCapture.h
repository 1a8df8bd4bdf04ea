#pragma once
#include <filesystem>

#include "core/base/FileBytes.h"
#include "core/base/Result.h"
#include "core/records/SaveReadings.h"

namespace tarvin {

class Engine;

// Saves the readings just taken from the logger in view (SaveReadings) with
// the metadata of this capture, sealed with this installation's key
// (SealingKey.h). When the key can be neither read nor made, the readings are
// saved unsealed and the host is told so, once per run.
Result<std::filesystem::path> SaveCapture(Engine& engine, const SaveProgress& progress = {},
                                          ExistingFile existing = ExistingFile::Replace);

}  // namespace tarvin
