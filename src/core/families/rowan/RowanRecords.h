#pragma once
#include <cstdint>
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

struct DownloadPlan;

// Rowan streams packets of 10-byte records; a record whose value is 0 holds
// no reading.
LogRecordLayout RowanStreamLayout();

// Rowan loggers download a stream.
const DownloadPlan* RowanDownloadPlan(std::uint16_t deviceType);

}  // namespace tarvin
