/*
 * Decodes a 37-byte realtime sample by device type. A frame of the right length from an unlisted
 * type is accepted with its row untouched.
 */
#include "core/families/gas/GasSamples.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/state/LoggerState.h"

namespace tarvin {

bool DecodeGasSample(const std::uint8_t* f, std::size_t length, const LoggerState& state, ReadingRow& row) {
  if (length != 37) return false;
  switch (state.DeviceTypeCode) {
    case 64:
    case 129:
      for (int ch = 0; ch < 3; ++ch) row[ch] = Scaled(ReadS32(f + 16 + 4 * ch), 10000.0f);
      break;
    case 70:
      row[0] = Scaled(ReadU16(f + 20), 1000.0f);
      row[1] = Scaled(ReadU16(f + 22), 1000.0f);
      row[2] = static_cast<float>(ReadU16(f + 24));
      break;
    case 71:
    case 72:
      // Types 71 and 72 differ just in where the first reading sits, at byte 20 or 22.
      row[0] = Scaled(ReadU16(f + (state.DeviceTypeCode == 71 ? 20 : 22)), 1000.0f);
      row[1] = Tenths(ReadU16(f + 16));
      row[2] = Tenths(ReadU16(f + 18));
      break;
    default:
      break;
  }
  return true;
}

}  // namespace tarvin
