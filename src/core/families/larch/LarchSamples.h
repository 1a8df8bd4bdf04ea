#pragma once
#include "core/operations/SampleLayout.h"

namespace tarvin {

// Samples of 29, 33 or 37 bytes.
bool DecodeLarchSample(const std::uint8_t* frame, std::size_t length, const LoggerState& state, ReadingRow& row);

// The sample request 'g', whose check byte is 0x5D whatever the serial.
void BuildLarchRealtimeRequest(LoggerState& state);

}  // namespace tarvin
