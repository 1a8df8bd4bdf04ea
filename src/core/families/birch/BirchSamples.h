#pragma once
#include "core/operations/SampleLayout.h"

namespace tarvin {

// 29-byte samples.
bool DecodeBirchSample(const std::uint8_t* frame, std::size_t length, const LoggerState& state, ReadingRow& row);

}  // namespace tarvin
