#pragma once
#include <cstddef>

#include "core/state/ReadingEnvelope.h"

namespace tarvin {

// The lowest and highest value of `channel` over readings first .. end - 1
// (first < end <= envelope.Count()), from at most two blocks per level of the
// envelope and the few readings at either end that no block holds. `rows`
// are the readings the envelope covers. Both NaN when a value is not finite.
ReadingEnvelope::Extent EnvelopeRange(const ReadingEnvelope& envelope, const ReadingRow* rows, std::size_t first,
                                      std::size_t end, std::size_t channel);

}  // namespace tarvin
