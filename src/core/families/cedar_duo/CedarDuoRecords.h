#pragma once
#include <cstdint>
#include "core/operations/RecordDecoding.h"

namespace tarvin {

struct DownloadPlan;

struct LoggerState;

// A CedarDuo download is one frame without a packet header: 8-byte records
// from offset 16 up to the check byte.
DecodeOutcome DecodeCedarDuoStream(LoggerState& state);

// CedarDuo loggers download that frame as a stream; 19 bytes mean no logs.
const DownloadPlan* CedarDuoDownloadPlan(std::uint16_t deviceType);

}  // namespace tarvin
