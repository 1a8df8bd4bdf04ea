#pragma once
#include <cstdint>
#include "core/operations/LogRecordLayout.h"
#include "core/operations/SegmentedStream.h"

namespace tarvin {

struct DownloadPlan;

struct LoggerState;

// Alder streams packets: 8-byte records for AlderSettings::Model 50, else 10-byte
// records with a dew point when there are two or more channels.
LogRecordLayout AlderStreamLayout(const LoggerState& state);

// AlderB streams segments of 4-byte readings; fewer than 41 bytes hold none.
SegmentOptions AlderBSegmentOptions();

// Alder and AlderB loggers download a stream.
const DownloadPlan* AlderDownloadPlan(std::uint16_t deviceType);
const DownloadPlan* AlderBDownloadPlan(std::uint16_t deviceType);

}  // namespace tarvin
