/*
 * Decodes realtime samples into rows of readings. Each public decoder first compares the frame
 * length with the one it expects and returns false with the row untouched if they differ, so the
 * fixed offsets, which start at 16, stay inside the frame.
 */
#include "core/families/willow/WillowSamples.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/operations/DewPoint.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::size_t SampleLength = 31;
constexpr std::uint16_t TwoPairType = 6;

// Each dew point uses the two columns just filled, so the order of these lines matters.
void TwoPairsWithDewPoints(const std::uint8_t* f, ReadingRow& row) {
  row[0] = Tenths(ReadS32(f + 16));
  row[1] = Tenths(ReadS16(f + 20));
  row[2] = DewPoint(row[0], row[1]);
  row[3] = Tenths(ReadS16(f + 22));
  row[4] = Tenths(ReadS16(f + 24));
  row[5] = DewPoint(row[3], row[4]);
}

}  // namespace

bool DecodeWillowSample(const std::uint8_t* f, std::size_t length, const LoggerState& state, ReadingRow& row) {
  if (length != SampleLength) return false;
  // Without dew points the value at offset 22 goes to column 2 instead of column 3.
  if (state.DeviceTypeCode == TwoPairType && state.ShowDewPoint) {
    TwoPairsWithDewPoints(f, row);
    return true;
  }
  row[0] = Tenths(ReadS32(f + 16));
  row[1] = Tenths(ReadS16(f + 20));
  row[2] = Tenths(ReadS16(f + 22));
  row[3] = Tenths(ReadS16(f + 24));
  return true;
}

bool DecodeWillowDSample(const std::uint8_t* f, std::size_t length, const LoggerState&, ReadingRow& row) {
  if (length != SampleLength) return false;
  TwoPairsWithDewPoints(f, row);
  return true;
}

bool DecodeWillowDPushedSample(const std::uint8_t* f, std::size_t length, const LoggerState&, ReadingRow& row) {
  if (length != WillowDPushedSampleLength) return false;
  // The last value covers bytes 28 to 31, within the 37 checked above.
  for (int ch = 0; ch < 4; ++ch) row[ch] = Scaled(ReadS32(f + 16 + 4 * ch), 10000.0f);
  return true;
}

}  // namespace tarvin
