/*
 * Maps the settings and limits of the long configuration block between byte positions and
 * LoggerState fields. Blocks read and blocks written place the same fields differently, the
 * sampling interval at 54 and at 48 for instance, so a layout change has to be made on both sides.
 */
#include "core/config/LongConfigBlock.h"

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/state/LoggerState.h"

namespace tarvin {

// The shift moves only the fields behind DeleteAfterDownload: with a shift of 2, DelayedStart is
// read from 62 instead of 60.
void DecodeLongBlockSettings(const ByteReader& in, LoggerState& state, std::size_t shift) {
  in.Text(41, 6, state.ModelText.data());
  in.Text(47, 5, state.FirmwareText.data());
  state.BatteryLow = in.U8(53);
  state.SamplingInterval = in.U8(54);
  state.LogInterval = in.U32(55);
  state.DeleteAfterDownload = in.U8(59);
  state.DelayedStart = in.U8(60 + shift);
  state.StopWhenFull = in.U8(61 + shift);
  state.StartDelay = in.U32(62 + shift);
  state.LogCount = in.U32(66 + shift);
  // The capacity arrives as a multiple of 12 per log, so 1200 becomes 100, while LogCount is taken
  // as it is.
  state.LogCapacity = in.U32(70 + shift) / 12;
  state.AlarmEnabled = in.U8(74 + shift);
  state.DisplayOff = in.U8(75 + shift);
  state.PowerSaving = in.U8(76 + shift);
}

void DecodeLongBlockLimits(const ByteReader& in, std::size_t pos, LoggerState& state) {
  state.AlarmHigh[0] = in.S32(pos);
  state.AlarmLow[0] = in.S32(pos + 4);
  // The second channel has 16-bit limits, the first 32-bit ones, so the group takes 12 bytes from
  // pos.
  state.AlarmHigh[1] = in.S16(pos + 8);
  state.AlarmLow[1] = in.S16(pos + 10);
}

void WriteLongBlockSettings(ByteWriter<std::vector<std::uint8_t>>& out, const LoggerState& state, std::size_t shift) {
  out.U8(48, state.SamplingInterval);
  out.U32(49, state.LogInterval);
  out.U8(53, state.DeleteAfterDownload);
  out.U8(54 + shift, state.DelayedStart);
  out.U8(55 + shift, state.StopWhenFull);
  out.U32(56 + shift, state.StartDelay);
  out.U8(60 + shift, state.AlarmEnabled);
  out.U8(61 + shift, state.DisplayOff);
  out.U8(62 + shift, state.PowerSaving);
}

void WriteLongBlockLimits(ByteWriter<std::vector<std::uint8_t>>& out, std::size_t pos, const LoggerState& state) {
  out.S32(pos, state.AlarmHigh[0]);
  out.S32(pos + 4, state.AlarmLow[0]);
  // The cast keeps the sign pattern: -5 becomes 0xFFFFFFFB, whose low 16 bits, 0xFFFB, are -5
  // again as a signed 16-bit value.
  out.U16(pos + 8, static_cast<std::uint32_t>(state.AlarmHigh[1]));
  out.U16(pos + 10, static_cast<std::uint32_t>(state.AlarmLow[1]));
}

}  // namespace tarvin
