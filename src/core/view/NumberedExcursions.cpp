#include "core/view/NumberedExcursions.h"

#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

std::string Stamp(const LoggerState& state, std::int32_t index) {
  if (index < 0 || index >= state.ReadingCount) return {};
  return std::string(state.ReadingTimes[static_cast<std::size_t>(index)].data(), TimeStampLength);
}

}  // namespace

std::vector<NumberedExcursion> NumberExcursions(const LoggerState& state, const ReadingStatistics& stats) {
  std::vector<NumberedExcursion> numbered;
  for (std::size_t c = 0; c < stats.channels.size(); ++c) {
    for (const Excursion& e : stats.channels[c].excursions) {
      numbered.push_back({static_cast<std::int32_t>(numbered.size() + 1), c, e, Stamp(state, e.startIndex),
                          Stamp(state, e.endIndex), e.endIndex >= state.ReadingCount - 1});
    }
  }
  return numbered;
}

}  // namespace tarvin
