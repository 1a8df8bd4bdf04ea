#pragma once
#include "core/operations/SegmentedStream.h"

namespace tarvin {

struct LoggerState;

// Juniper streams segments: 2-byte readings with one channel, else 4-byte.
SegmentOptions JuniperSegmentOptions(const LoggerState& state);

}  // namespace tarvin
