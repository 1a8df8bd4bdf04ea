#pragma once
#include <cstdint>
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

struct DownloadPlan;
struct StreamEnding;

struct LoggerState;

// Records of the Larch stream (also used by device types 57, 70, 71, 72,
// 77 and 129 of other families), chosen by DeviceTypeCode and then by the
// channel layout set at identification.
LogRecordLayout LarchStreamLayout(const LoggerState& state);

// A position stored as DDMM.mmmm (degrees and minutes) in degrees.
double DegreesFromDegreesMinutes(double value);

// Larch loggers are asked whether logs exist, then stream them.
const DownloadPlan* LarchDownloadPlan(std::uint16_t deviceType);
// The end of a stream decoded by the Larch table, for the other families'
// types that use it.
const StreamEnding& LarchStreamEnding();

}  // namespace tarvin
