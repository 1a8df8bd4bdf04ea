#pragma once
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

struct LoggerState;

// Records of the Larch stream (also used by device types 57, 70, 71, 72,
// 77 and 129 of other families), chosen by DeviceTypeCode and then by the
// channel layout set at identification.
LogRecordLayout LarchStreamLayout(const LoggerState& state);

// A position stored as DDMM.mmmm (degrees and minutes) in degrees.
double DegreesFromDegreesMinutes(double value);

}  // namespace tarvin
