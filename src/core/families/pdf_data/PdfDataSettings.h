#pragma once
#include <cstdint>

#include "core/state/FamilyRecords.h"

namespace tarvin {

// The mass-storage logger's own configuration fields (reached with PdfDataSettings::Of(state)).
struct PdfDataSettings : FamilyRecord<PdfDataSettings> {
  std::uint8_t WorkMode = 0;  // 0 shut down, 1 standby, other recording
  std::uint8_t RepeatStartStop = 0;
  float StartThreshold = 0;
  float StartRangeFirst = 0;
  float StartRangeSecond = 0;
};

}  // namespace tarvin
