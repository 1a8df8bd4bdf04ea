#pragma once
#include <cstdint>

#include "core/state/FamilyRecords.h"

namespace tarvin {

// Alder's own configuration fields (reached with AlderSettings::Of(state)): which block
// was read last and how to write.
struct AlderSettings : FamilyRecord<AlderSettings> {
  std::int32_t Model = 0;            // the model block read last: 10, 20, 30, 40 or 50
  std::int32_t SamplingInBlock = 0;  // 1: the last reply carried the sampling interval; writes send it
  std::int32_t Family6Reply100 = 0;  // 1: the last reply was a 100-byte one, taken as AlderB
};

}  // namespace tarvin
