#include "core/families/juniper/JuniperRecords.h"

#include "core/state/LoggerState.h"

namespace tarvin {

SegmentOptions JuniperSegmentOptions(const LoggerState& state) {
  return {state.ChannelCount == 1 ? std::size_t{2} : std::size_t{4}, false, 0};
}

}  // namespace tarvin
