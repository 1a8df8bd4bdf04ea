#pragma once
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

struct LoggerState;

// Records of a packet download in the Gas and Birch families, chosen by
// DeviceTypeCode; impossible dates are mended.
LogRecordLayout GasPacketLayout(const LoggerState& state);

}  // namespace tarvin
