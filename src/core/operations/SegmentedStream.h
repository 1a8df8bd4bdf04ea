#pragma once
#include <cstddef>

#include "core/operations/RecordDecoding.h"

namespace tarvin {

struct LoggerState;

// How the readings of a segmented stream are laid out for one family.
struct SegmentOptions {
  // 2 (temperature only) or 4 (temperature and humidity) bytes per reading.
  std::size_t readingBytes = 4;
  // Dew point into channel 2 whenever there are two or more channels
  // (otherwise only with exactly three), converting Fahrenheit readings.
  bool dewPointFromTwoChannels = false;
  // Streams shorter than this hold no readings.
  std::size_t minimumStreamBytes = 0;
};

// Decodes the first DownloadByteCount bytes of DownloadBuffer as segments,
// each with a start time, an interval and evenly spaced readings, and
// appends them. Impossible start times become 2010-01-01 00:00:00 and are
// counted in the outcome.
DecodeOutcome DecodeSegmentedStream(LoggerState& state, const SegmentOptions& options);

}  // namespace tarvin
