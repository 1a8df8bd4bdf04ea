#pragma once
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

struct LoggerState;

// Records of a packet download in the Willow group and CedarOcto, chosen by
// DeviceTypeCode (and ShowDewPoint for the temperature/humidity types).
LogRecordLayout WillowPacketLayout(const LoggerState& state);

// Records of a Willow manual-logs packet: the 14-byte layouts followed by
// one unused byte, with impossible dates mended.
LogRecordLayout WillowManualLayout(const LoggerState& state);

}  // namespace tarvin
