#pragma once
#include <cstdint>
#include "core/operations/LogRecordLayout.h"

namespace tarvin {

struct DownloadPlan;

struct LoggerState;

// Records of a packet download in the Gas and Birch families, chosen by
// DeviceTypeCode; impossible dates are mended.
LogRecordLayout GasPacketLayout(const LoggerState& state);

// Gas loggers download packets, except the gas meter types 70-72, which are
// asked whether logs exist and then stream them. Types 57, 70-72 and 129
// decode their stream by the Larch table.
const DownloadPlan* GasDownloadPlan(std::uint16_t deviceType);

}  // namespace tarvin
