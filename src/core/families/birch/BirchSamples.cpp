/*
 * Decodes one live Birch sample into three values, all in tenths.
 */
#include "core/families/birch/BirchSamples.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/state/LoggerState.h"

namespace tarvin {

bool DecodeBirchSample(const std::uint8_t* f, std::size_t length, const LoggerState&, ReadingRow& row) {
  // A wrong length leaves the row untouched and keeps the reads below inside the frame.
  if (length != 29) return false;
  row[0] = Tenths(ReadS16(f + 17));
  row[1] = Tenths(ReadS16(f + 21));
  row[2] = Tenths(ReadS16(f + 23));
  return true;
}

}  // namespace tarvin
