#pragma once
#include <cstddef>
#include <cstdint>

#include "core/state/Readings.h"

namespace tarvin {

struct LoggerState;

// Decodes one realtime sample frame ('h') into a reading; false when the
// frame is not of a length the family sends (it is then ignored).
using SampleDecoder = bool (*)(const std::uint8_t* frame, std::size_t length, const LoggerState& state,
                               ReadingRow& row);

}  // namespace tarvin
