#pragma once
#include <cstdint>
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

struct DownloadPlan;

// Birch streams packets of 12-byte records.
LogRecordLayout BirchStreamLayout();

// Birch loggers are asked whether logs exist, then stream them; their
// packets would follow the Gas packet layout.
const DownloadPlan* BirchDownloadPlan(std::uint16_t deviceType);

}  // namespace tarvin
