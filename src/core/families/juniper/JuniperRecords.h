#pragma once
#include <cstdint>
#include "core/operations/SegmentedStream.h"

namespace tarvin {

struct DownloadPlan;

struct LoggerState;

// Juniper streams segments: 2-byte readings with one channel, else 4-byte.
SegmentOptions JuniperSegmentOptions(const LoggerState& state);

// Juniper loggers download a stream of segments.
const DownloadPlan* JuniperDownloadPlan(std::uint16_t deviceType);

}  // namespace tarvin
