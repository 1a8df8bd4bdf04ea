#pragma once
#include <cstdint>
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

struct DownloadPlan;

struct LoggerState;

// Records of a packet download in the Willow group and CedarOcto, chosen by
// DeviceTypeCode (and ShowDewPoint for the temperature/humidity types).
LogRecordLayout WillowPacketLayout(const LoggerState& state);

// Records of a Willow manual-logs packet: the 14-byte layouts followed by
// one unused byte, with impossible dates mended.
LogRecordLayout WillowManualLayout(const LoggerState& state);

// The Willow group downloads packets; Willow itself also keeps manual logs
// and asks which to read. CedarOcto follows WillowD.
const DownloadPlan* WillowDownloadPlan(std::uint16_t deviceType);
const DownloadPlan* WillowBDownloadPlan(std::uint16_t deviceType);
const DownloadPlan* WillowDDownloadPlan(std::uint16_t deviceType);

}  // namespace tarvin
