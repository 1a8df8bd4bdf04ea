#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "core/base/LocalTime.h"

namespace tarvin {

struct LoggerState;

enum class PdfDataConfigOutcome {
  Taken,
  BadHead,           // not 58 bytes starting 5A A5
  BadCrc,
  UnknownStartMode,  // a start mode beyond the six the logger has
};

// Decodes the 58-byte configuration block into the state and sets up the
// channels (one Celsius or Fahrenheit channel for device type 33,
// temperature and humidity otherwise). Anything but Taken leaves the state
// as it was.
PdfDataConfigOutcome DecodePdfDataConfig(LoggerState& state, std::span<const std::uint8_t> block);

// The configuration write 0x12 with the clock set to `now`: 50 bytes, or 46
// when the start mode carries no parameter.
std::vector<std::uint8_t> EncodePdfDataConfig(const LoggerState& state, const LocalTime& now);

}  // namespace tarvin
