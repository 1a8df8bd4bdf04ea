#pragma once
#include <cstdint>
#include <filesystem>
#include <vector>

#include "core/base/FileBytes.h"
#include "core/base/Result.h"
#include "core/records/SaveReadings.h"

namespace tarvin {

class Engine;

// Saves the readings just taken from the logger in view (SaveReadings) with
// the metadata of this capture, sealed with this installation's key
// (SealingKey.h). When the key can be neither read nor made, the readings are
// saved unsealed and the host is told so, once per run. `failedPackets` are
// the places of stream packets that failed their check but whose readings
// were kept; the metadata names them.
Result<std::filesystem::path> SaveCapture(Engine& engine, const SaveProgress& progress = {},
                                          ExistingFile existing = ExistingFile::Replace,
                                          const std::vector<std::uint32_t>& failedPackets = {});

}  // namespace tarvin
