/*
 * Turns the raw bytes in DownloadBuffer into readings by scanning for markers that open and close
 * segments. Each segment stores one start time and one interval, so the time of a reading follows
 * from its position. The scanner finds where a segment starts and how long it is, then
 * SegmentDecoder::Close checks the header and appends the readings. Problems do not stop the scan;
 * they collect in one DecodeOutcome that covers the whole stream.
 */
#include "core/operations/SegmentedStream.h"

#include <algorithm>
#include <cstring>

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/operations/DewPoint.h"
#include "core/operations/LocalClock.h"
#include "core/operations/LogTime.h"
#include "core/operations/RecordTime.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::uint8_t SegmentStartMarker[4] = {0x24, 0x10, 0xA5, 0xA5};
constexpr std::uint8_t SegmentTailMarker[4] = {0x08, 0x12, 0x5A, 0x5A};
constexpr std::uint8_t FrameEndMarker[4] = {0x29, 0x7D, 0x7E, 0x04};

// Segment header: marker, two bytes, start time, interval, then readings.
constexpr std::size_t SegmentTimeOffset = 6;
constexpr std::size_t SegmentIntervalOffset = 10;
// The time and interval words fill offsets 6 to 13, so the readings begin at 14.
constexpr std::size_t SegmentHeaderBytes = 14;
// Bytes in front of the tail marker that are not readings.
constexpr std::ptrdiff_t SegmentTailPadding = 8;

constexpr std::uint8_t FahrenheitKind = 5;

bool MarkerAt(const std::uint8_t* at, const std::uint8_t (&marker)[4]) {
  return std::memcmp(at, marker, sizeof marker) == 0;
}

// Accepts years from 2011 on. The day is checked against 31 whatever the month.
bool ValidStartTime(const LogTimeFields& t) {
  const int years = t.year - 2000;
  return years >= 11 && years <= 99 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 &&
         t.hour <= 23 && t.minute <= 59 && t.second <= 59;
}

// Keeps references to the state and the options, so both must outlive it. The outcome carries over
// from segment to segment.
class SegmentDecoder {
 public:
  SegmentDecoder(LoggerState& state, const SegmentOptions& options) : state_(state), options_(options) {}

  // Decodes the segment at `start` whose length counts its header.
  void Close(std::size_t start, std::ptrdiff_t length) {
    // The length is signed because callers subtract trailing bytes: a tail marker right after the
    // start marker gives 4 - 8 = -4, which ends here.
    if (length <= static_cast<std::ptrdiff_t>(SegmentHeaderBytes)) return;  // empty or too short
    if (outcome_.tableFull) return;
    const std::uint8_t* segment = state_.DownloadBuffer.data() + start;
    LogTimeFields begin = DecodePackedLogTime(ReadU32(segment + SegmentTimeOffset));
    if (!ValidStartTime(begin)) {
      // The readings are kept under a substitute time whose year, 2010, lies outside the accepted
      // range.
      begin = LogTimeFields{2010, 1, 1, 0, 0, 0};
      ++outcome_.invalidStartTimes;
    }
    const std::uint32_t interval = ReadU32(segment + SegmentIntervalOffset);
    // The division drops an incomplete last reading: length 34 with 4-byte readings gives (34 -
    // 14) / 4 = 5.
    const std::size_t count = (static_cast<std::size_t>(length) - SegmentHeaderBytes) / options_.readingBytes;
    const std::time_t first = LocalSeconds(begin);
    const std::uint8_t* readings = segment + SegmentHeaderBytes;
    for (std::size_t j = 0; j < count; ++j) {
      TimeStamp stamp;
      // With an interval of 60, reading 3 is stamped 180 seconds after the start. A time that
      // cannot be written ends this segment but keeps its earlier readings.
      if (!StampAt(first + static_cast<std::time_t>(j) * interval, stamp)) {
        outcome_.truncated = true;
        return;
      }
      ReadingRow row{};
      DecodeReading(readings + j * options_.readingBytes, row);
      if (!AppendReading(state_, stamp, row)) {
        outcome_.tableFull = true;
        return;
      }
      ++outcome_.added;
    }
  }

  DecodeOutcome& Outcome() { return outcome_; }

 private:
  static bool StampAt(std::time_t when, TimeStamp& stamp) {
    const LogTimeFields t = LocalFields(when);
    return FormatTimeStamp({t.year, t.month, t.day, t.hour, t.minute, t.second}, stamp);
  }

  void DecodeReading(const std::uint8_t* reading, ReadingRow& row) const {
    const std::uint32_t channels = state_.ChannelCount;
    row[0] = Tenths(ReadS16(reading));
    // When a reading has fewer than 4 bytes there is no second value, and row[1] stays 0.
    if (channels >= 2 && options_.readingBytes >= 4) row[1] = Tenths(ReadS16(reading + 2));
    if (options_.dewPointFromTwoChannels && channels >= 2) {
      // DewPoint is given Celsius here, so a Fahrenheit channel is converted first and the result
      // converted back: 77 becomes 25 on the way in, and a result of 15 is stored as 59.
      if (state_.ChannelKinds[0] == FahrenheitKind) {
        const float celsius = (row[0] - 32.0f) / 1.8f;
        row[2] = DewPoint(celsius, row[1]) * 1.8f + 32.0f;
      } else {
        row[2] = DewPoint(row[0], row[1]);
      }
    } else if (channels == 3) {
      row[2] = DewPoint(row[0], row[1]);
    }
  }

  LoggerState& state_;
  const SegmentOptions& options_;
  DecodeOutcome outcome_;
};

}  // namespace

DecodeOutcome DecodeSegmentedStream(LoggerState& state, const SegmentOptions& options) {
  SegmentDecoder decoder(state, options);
  const auto end = static_cast<std::size_t>(std::clamp<std::int32_t>(state.DownloadByteCount, 0, DownloadBufferSize));
  // A reading size of 0 must stop here, as Close divides by it.
  if (end < options.minimumStreamBytes || options.readingBytes == 0) return decoder.Outcome();
  const std::uint8_t* buffer = state.DownloadBuffer.data();
  const auto length = [](std::size_t from, std::size_t to) {
    return static_cast<std::ptrdiff_t>(to) - static_cast<std::ptrdiff_t>(from);
  };
  bool open = false;
  std::size_t start = 0;
  std::size_t p = 0;
  // Markers are four bytes; a segment still open at the end of the stream
  // was cut short and is dropped.
  while (p + 4 <= end) {
    const std::uint8_t* at = buffer + p;
    if (MarkerAt(at, SegmentStartMarker)) {
      if (open) {
        decoder.Close(start, length(start, p));
        open = false;
        // p stays on the marker, so the next pass finds no open segment and starts one at this
        // position.
        continue;  // the same marker opens the next segment
      }
      open = true;
      start = p;
      p += 4;
    } else if (open && MarkerAt(at, SegmentTailMarker)) {
      // A segment starting at 100 with its tail marker at 142 has length 42 - 8 = 34, header
      // included.
      decoder.Close(start, length(start, p) - SegmentTailPadding);
      open = false;
      p += 4;
    } else if (open && MarkerAt(at, FrameEndMarker)) {
      decoder.Close(start, length(start, p) - 1);  // without the check byte
      open = false;
      p += 1;
    } else {
      // Markers may begin at any byte, so the scan moves one byte at a time.
      ++p;
    }
  }
  // The readings of the dropped segment are not added; the flag is what tells the caller of the
  // loss.
  if (open) decoder.Outcome().truncated = true;
  return decoder.Outcome();
}

}  // namespace tarvin
