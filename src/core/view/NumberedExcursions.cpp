/*
 * Flattens the excursions of all channels into one list, adding time stamps looked up from the
 * reading indexes.
 */
#include "core/view/NumberedExcursions.h"

#include "core/state/ReadingStampText.h"

namespace tarvin {

std::vector<NumberedExcursion> NumberExcursions(const LoggerState& state, const ReadingStatistics& stats) {
  std::vector<NumberedExcursion> numbered;
  for (std::size_t c = 0; c < stats.channels.size(); ++c) {
    for (const Excursion& e : stats.channels[c].excursions) {
      // The size is read before the push, so numbers start at 1 and run on across channels.
      numbered.push_back({static_cast<std::int32_t>(numbered.size() + 1), c, e, ReadingStampText(state, e.startIndex),
                          ReadingStampText(state, e.endIndex), e.endIndex >= state.ReadingCount - 1});
    }
  }
  return numbered;
}

}  // namespace tarvin
