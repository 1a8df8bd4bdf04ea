#pragma once
#include "core/operations/RecordDecoding.h"

namespace tarvin {

struct LoggerState;

// A CedarDuo download is one frame without a packet header: 8-byte records
// from offset 16 up to the check byte.
DecodeOutcome DecodeCedarDuoStream(LoggerState& state);

}  // namespace tarvin
