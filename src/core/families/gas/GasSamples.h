#pragma once
#include "core/operations/SampleLayout.h"

namespace tarvin {

// 37-byte samples, laid out by device type; other types carry no values.
bool DecodeGasSample(const std::uint8_t* frame, std::size_t length, const LoggerState& state, ReadingRow& row);

}  // namespace tarvin
