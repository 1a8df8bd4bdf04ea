/*
 * Builds the request for a live Larch sample and turns the answer into a row of readings. The
 * frame length alone selects the layout, and the first reading sits at byte 16 as a 32-bit number
 * of tenths in each of them.
 */
#include "core/families/larch/LarchSamples.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/link/Requests.h"
#include "core/operations/DewPoint.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {
constexpr std::uint8_t DewPointKind = 7;
constexpr std::uint8_t RealtimeCheck = 0x5D;
}  // namespace

void BuildLarchRealtimeRequest(LoggerState& state) {
  BuildRealtimeRequest(state);
  // Must follow the general builder, which fills the frame and sets TxLength; the fifth byte from
  // the end is then overwritten.
  state.TxFrame[static_cast<std::size_t>(state.TxLength) - 5] = RealtimeCheck;
}

bool DecodeLarchSample(const std::uint8_t* f, std::size_t length, const LoggerState& state, ReadingRow& row) {
  // Other lengths are turned away before the row is touched.
  if (length != 29 && length != 33 && length != 37) return false;
  row[0] = Tenths(ReadS32(f + 16));
  switch (length) {
    case 29:
      row[1] = Tenths(ReadS16(f + 20));
      // With a dew point channel the third value is computed from the first two, so both must be
      // in the row already; otherwise it is read from bytes 22 and 23.
      row[2] = state.ChannelCount >= 2 && state.ChannelKinds[2] == DewPointKind ? DewPoint(row[0], row[1])
                                                                                : Tenths(ReadS16(f + 22));
      return true;
    case 33:
      row[1] = Tenths(ReadS16(f + 20));
      row[2] = Tenths(ReadS16(f + 24));
      row[3] = Tenths(ReadS16(f + 26));
      return true;
    case 37:
      // Bytes 22 and 23 are unused; the two long values follow the 33-byte
      // sample's channel order.
      row[1] = Tenths(ReadS16(f + 20));
      row[2] = Tenths(ReadS32(f + 24));
      row[3] = Tenths(ReadS32(f + 28));
      return true;
    default:
      return false;
  }
}

}  // namespace tarvin
