#pragma once
#include <cstdint>
#include "core/operations/LogRecordLayout.h"
#include "core/operations/SegmentedStream.h"

namespace tarvin {

struct DownloadPlan;

struct LoggerState;

// Spruce streams packets of 6-byte (one channel) or 8-byte records.
LogRecordLayout SpruceStreamLayout(const LoggerState& state);

// SpruceB streams segments of 4-byte readings.
SegmentOptions SpruceBSegmentOptions();

// How Spruce and SpruceB loggers download: a stream, ended by the logger
// falling silent.
const DownloadPlan* SpruceDownloadPlan(std::uint16_t deviceType);
const DownloadPlan* SpruceBDownloadPlan(std::uint16_t deviceType);

}  // namespace tarvin
