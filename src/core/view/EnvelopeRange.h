#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "core/state/ReadingEnvelope.h"

namespace tarvin {

// The lowest and highest value of `channel` over readings first .. end - 1
// (first < end <= envelope.Count()), from at most two blocks per level of the
// envelope and the few readings at either end that no block holds. `rows`
// are the readings the envelope covers. Both NaN when a value is not finite.
ReadingEnvelope::Extent EnvelopeRange(const ReadingEnvelope& envelope, const ReadingRow* rows, std::size_t first,
                                      std::size_t end, std::size_t channel);

// EnvelopeRange of every channel at once.
ReadingEnvelope::Row EnvelopeRangeOfChannels(const ReadingEnvelope& envelope, const ReadingRow* rows,
                                             std::size_t first, std::size_t end);

// A run of one channel as a curve joins it: its range, the value of its
// last reading, and the value of the reading after it (that of its last
// when the run ends the readings).
struct ChannelRun {
  ReadingEnvelope::Extent extent;
  float last = 0.0f;
  float next = 0.0f;
};
ChannelRun ChannelRunOf(const ReadingEnvelope& envelope, const ReadingRow* rows, std::size_t first, std::size_t end,
                        std::size_t channel);

// EnvelopeRange for the curves of one drawing, which ask for the same runs
// of readings channel after channel: a run is worked out for every channel
// the first time one asks for it, so its readings and blocks are read once
// rather than once per channel. A run only one channel asks for (where its
// line breaks) is worked out for that channel alone.
class SharedEnvelopeRanges {
 public:
  SharedEnvelopeRanges(const ReadingEnvelope& envelope, const ReadingRow* rows) : envelope_(envelope), rows_(rows) {}

  // ChannelRunOf(envelope, rows, first, end, channel); channel < MaxChannels.
  // The rows at the run's end are kept with it too, so the later channels
  // need not fetch them from memory again.
  ChannelRun Range(std::size_t first, std::size_t end, std::size_t channel);

 private:
  struct Run {
    std::size_t first;
    std::size_t end;
    ReadingEnvelope::Row extents;
    ReadingRow last;
    ReadingRow next;
  };
  const ReadingEnvelope& envelope_;
  const ReadingRow* rows_;
  std::vector<Run> runs_;  // by first reading
  std::array<std::size_t, MaxChannels> next_{};  // each channel's place in runs_
};

}  // namespace tarvin
