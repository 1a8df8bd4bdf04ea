/*
 * Translates between the logger's configuration block and the logger state. Decoding checks the
 * head, the CRC and the start mode before it writes a single field, then sets up the channels from
 * the device type and temperature unit just read. Encoding builds the write frame from the same
 * state, but with its own byte positions: it carries the clock and leaves out the serial number,
 * log count and capacity. A field added to one direction therefore needs its offset worked out
 * separately for the other.
 */
#include "core/families/pdf_data/PdfDataConfigBlock.h"

#include <algorithm>

#include "core/base/ByteReader.h"
#include "core/base/ByteWriter.h"
#include "core/base/Scaling.h"
#include "core/config/ScaledOffset.h"
#include "core/families/pdf_data/PdfDataFrame.h"
#include "core/families/pdf_data/PdfDataSettings.h"
#include "core/state/ChannelKind.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::uint8_t OneChannelType = 33;
constexpr std::uint8_t LastStartMode = 5;
// What a one-channel logger is sent as its (absent) second channel's limits,
// in tenths: 100.0 and 0.0.
constexpr std::uint16_t AbsentChannelHigh = 1000;
constexpr std::uint16_t AbsentChannelLow = 0;

// Start modes 0-2 carry a whole number, 3 and 4 one threshold, 5 a range.
bool TakesWholeParameter(std::uint8_t mode) { return mode <= 2; }
// For modes 0 to 5 exactly one of these three tests holds. Decoder and encoder both use them, so
// the four parameter bytes get the same meaning in each direction.
bool TakesThreshold(std::uint8_t mode) { return mode == 3 || mode == 4; }
bool TakesRange(std::uint8_t mode) { return mode == 5; }

// Limits travel in tenths and are kept as whole numbers, truncated.
std::int32_t WholeFromTenths(std::int16_t raw) { return raw / 10; }

void DecodeFields(const ByteReader& in, LoggerState& s) {
  in.Text(3, s.SerialNumber.size(), s.SerialNumber.data());
  // Filled with zeros first, so nothing of an earlier name remains behind the ten characters read.
  s.LoggerName.fill('\0');
  in.Text(13, 10, s.LoggerName.data());
  s.DeviceTypeCode = in.U8(23);
  in.Text(24, 5, s.ModelText.data());
  s.SamplingInterval = in.U8(29);
  s.LogInterval = in.U16(30);
  s.LogCount = in.U16(32);
  s.LogCapacity = in.U16(34);
  s.TemperatureUnit = in.U8(36);
  PdfDataSettings::Of(s).WorkMode = in.U8(37);
  PdfDataSettings::Of(s).RepeatStartStop = in.U8(38);
  s.StartMode = in.U8(39);
  // Bytes 40 to 43 are one 32-bit number, one 32-bit threshold in tenths or two 16-bit ends of a
  // range, depending on the mode. In mode 3 a raw 255 is a threshold of 25.5. The fields of the
  // other modes keep their earlier values.
  if (TakesWholeParameter(s.StartMode)) s.StartParameter = in.U32(40);
  if (TakesThreshold(s.StartMode)) PdfDataSettings::Of(s).StartThreshold = static_cast<float>(in.S32(40)) / 10.0f;
  if (TakesRange(s.StartMode)) {
    PdfDataSettings::Of(s).StartRangeFirst = Tenths(in.S16(40));
    PdfDataSettings::Of(s).StartRangeSecond = Tenths(in.S16(42));
  }
  s.AlarmHigh[0] = WholeFromTenths(in.S16(44));
  s.AlarmLow[0] = WholeFromTenths(in.S16(46));
  s.AlarmHigh[1] = WholeFromTenths(in.S16(48));
  s.AlarmLow[1] = WholeFromTenths(in.S16(50));
  s.ChannelOffsets[0] = Tenths(in.S16(52));
  s.ChannelOffsets[1] = Tenths(in.S16(54));
}

// Needs DeviceTypeCode and TemperatureUnit already decoded. The kinds must be final before the
// loop, which derives the units from them.
void SetUpChannels(LoggerState& s) {
  s.LoggerFamily = Family::PdfData;
  s.Decimals[0] = 1;
  if (s.DeviceTypeCode == OneChannelType) {
    s.ChannelCount = 1;
    s.ChannelKinds[0] = KindTemperature;
  } else {
    s.ChannelCount = 2;
    s.ChannelKinds[0] = KindTemperature;
    s.ChannelKinds[1] = KindHumidity;
    s.Decimals[1] = 1;
  }
  // Unit 0 is Fahrenheit and 1 is Celsius; another value leaves the temperature kind set above.
  if (s.TemperatureUnit == 0) s.ChannelKinds[0] = KindFahrenheit;
  if (s.TemperatureUnit == 1) s.ChannelKinds[0] = KindTemperature;
  for (std::size_t slot = 0; slot < s.ChannelCount; ++slot) {
    SetChannelUnits(s, s.ChannelKinds[slot], slot);
    s.ChannelShown[slot] = 1;
  }
}

// Packs two decimal digits into one byte, so 59 becomes 0x59. Values outside 0 to 99 are clamped,
// since a larger one would spill out of its digit.
std::uint8_t Bcd(std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(std::clamp(value, 0, 99));
  return static_cast<std::uint8_t>(((v / 10) << 4) | (v % 10));
}

}  // namespace

PdfDataConfigOutcome DecodePdfDataConfig(LoggerState& state, std::span<const std::uint8_t> block) {
  // The size is tested first, so the later checks and fixed offsets work on a block of the full
  // length.
  if (block.size() != PdfDataConfigLength || !HasPdfDataHead(block)) return PdfDataConfigOutcome::BadHead;
  if (!PdfDataCrcMatches(block)) return PdfDataConfigOutcome::BadCrc;
  const ByteReader in(block);
  // Checked ahead of DecodeFields, because a mode found bad halfway through would leave the state
  // partly overwritten.
  if (in.U8(39) > LastStartMode) return PdfDataConfigOutcome::UnknownStartMode;
  DecodeFields(in, state);
  SetUpChannels(state);
  return PdfDataConfigOutcome::Taken;
}

std::vector<std::uint8_t> EncodePdfDataConfig(const LoggerState& s, const LocalTime& now) {
  const bool hasParameter = s.StartMode <= LastStartMode;
  // The six 16-bit values at the end take 12 bytes, starting at 36 after a parameter or at 32
  // without one, which gives 48 or 44 bytes before sealing.
  std::vector<std::uint8_t> frame(hasParameter ? 48 : 44, 0);
  ByteWriter out(frame);
  out.U8(0, PdfDataHead0);
  out.U8(1, PdfDataHead1);
  out.U8(2, PdfDataWriteConfigCode);
  out.Bytes(3, s.LoggerName.data(), 10);
  out.U8(13, s.DeviceTypeCode);
  // The model goes back as it was read, so a write never renames the logger's model.
  out.Bytes(14, s.ModelText.data(), 5);
  out.U8(19, s.SamplingInterval);
  out.U16(20, s.LogInterval);
  // Seconds go first and the year is split into two bytes: 2025 is sent as 0x20 and 0x25.
  const std::uint8_t clock[] = {Bcd(now.second), Bcd(now.minute),      Bcd(now.hour),       Bcd(now.day),
                                Bcd(now.month),  Bcd(now.year / 100), Bcd(now.year % 100)};
  out.Bytes(22, clock);
  out.U8(29, s.TemperatureUnit);
  out.U8(30, PdfDataSettings::Of(s).RepeatStartStop);
  out.U8(31, s.StartMode);
  if (TakesWholeParameter(s.StartMode)) out.U32(32, s.StartParameter);
  if (TakesThreshold(s.StartMode)) out.S32(32, ScaledWhole(PdfDataSettings::Of(s).StartThreshold, 10));
  if (TakesRange(s.StartMode)) {
    out.U16(32, ScaledOffset(PdfDataSettings::Of(s).StartRangeFirst, 10));
    out.U16(34, ScaledOffset(PdfDataSettings::Of(s).StartRangeSecond, 10));
  }
  const bool oneChannel = s.ChannelCount == 1;
  // The order must match the block's: high and low limit of each channel, then the two offsets.
  // The loop below places them by position alone.
  const std::uint16_t tenths[] = {ScaledOffset(s.AlarmHigh[0], 10),
                                  ScaledOffset(s.AlarmLow[0], 10),
                                  oneChannel ? AbsentChannelHigh : ScaledOffset(s.AlarmHigh[1], 10),
                                  oneChannel ? AbsentChannelLow : ScaledOffset(s.AlarmLow[1], 10),
                                  ScaledOffset(s.ChannelOffsets[0], 10),
                                  ScaledOffset(s.ChannelOffsets[1], 10)};
  std::size_t at = hasParameter ? 36 : 32;
  for (std::uint16_t value : tenths) {
    out.U16(at, value);
    at += 2;
  }
  // Sealing comes last, as a byte changed afterwards would no longer match the seal.
  SealPdfDataFrame(frame);
  return frame;
}

}  // namespace tarvin
