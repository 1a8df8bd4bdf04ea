#pragma once
#include "core/operations/LogRecordLayout.h"
#include "core/operations/SegmentedStream.h"

namespace tarvin {

struct LoggerState;

// Spruce streams packets of 6-byte (one channel) or 8-byte records.
LogRecordLayout SpruceStreamLayout(const LoggerState& state);

// SpruceB streams segments of 4-byte readings.
SegmentOptions SpruceBSegmentOptions();

}  // namespace tarvin
