#pragma once
#include "core/operations/SampleLayout.h"

namespace tarvin {

// 37-byte samples: one u16 (tenths) per channel from byte 16.
bool DecodeCedarOctoSample(const std::uint8_t* frame, std::size_t length, const LoggerState& state, ReadingRow& row);

}  // namespace tarvin
