/*
 * Turns the records of a Larch download into rows of channel values. LarchStreamLayout picks a
 * record length and a reader function by device type, and where the type does not decide,
 * ByChannelLayout goes by channel count and kinds. DecodeLarch passes the chosen layout to the
 * packet decoder, and the plan at the end ties this to the log query. The readers here take their
 * values from byte 4 onwards and must stay within the length given beside them.
 */
#include "core/families/larch/LarchRecords.h"

#include <cmath>
#include <cstdint>

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/operations/DewPoint.h"
#include "core/operations/DownloadPacket.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

constexpr std::uint8_t HumidityKind = 3;
constexpr std::uint8_t DewPointKind = 7;

// Two channels are enough, because the dew point is not in the record: it is computed from the
// first two values and put in the third place.
bool ThirdChannelIsDewPoint(const LoggerState& s) { return s.ChannelCount >= 2 && s.ChannelKinds[2] == DewPointKind; }

void UnsignedPair(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadU16(r + 4));
  row[1] = Tenths(ReadS16(r + 6));
}

void LongShortDewPoint(const std::uint8_t* r, const LoggerState& s, ReadingRow& row) {
  row[0] = Tenths(ReadS32(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
  // Without a dew point channel row[2] is not written and keeps what the caller put there.
  if (ThirdChannelIsDewPoint(s)) row[2] = DewPoint(row[0], row[1]);
}

void WholeTenThousandths(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  // The division is between integers and drops the fraction before the conversion: 129999 gives
  // 12, and -15000 gives -1.
  row[0] = static_cast<float>(ReadS32(r + 4) / 10000);
}

void EightUnsigned(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  // The first two channels stand apart from the other six; bytes 8 to 15 between them are skipped.
  constexpr int offsets[8] = {4, 6, 16, 18, 20, 22, 24, 26};
  for (int ch = 0; ch < 8; ++ch) row[ch] = Tenths(ReadU16(r + offsets[ch]));
}

void GasMeter70(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Scaled(ReadU16(r + 8), 1000.0f);
  row[1] = Scaled(ReadU16(r + 10), 1000.0f);
  row[2] = static_cast<float>(ReadU16(r + 12));
}

void GasMeter71(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  // Types 71 and 72 differ only in where the first channel lies, at 8 here and at 10 there; the
  // other two are at 4 and 6 in both.
  row[0] = Scaled(ReadU16(r + 8), 1000.0f);
  row[1] = Tenths(ReadU16(r + 4));
  row[2] = Tenths(ReadU16(r + 6));
}

void GasMeter72(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Scaled(ReadU16(r + 10), 1000.0f);
  row[1] = Tenths(ReadU16(r + 4));
  row[2] = Tenths(ReadU16(r + 6));
}

void Mixed129(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  // The first two channels lose their fraction through integer division, the last two keep it: a
  // raw 25000 gives 2 in the former and 2.5 in the latter.
  row[0] = static_cast<float>(ReadS32(r + 4) / 10000);
  row[1] = static_cast<float>(ReadS32(r + 8) / 10000);
  row[2] = Scaled(ReadS32(r + 12), 10000.0f);
  row[3] = Scaled(ReadS32(r + 16), 10000.0f);
}

void FourTenThousandths(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  for (int ch = 0; ch < 4; ++ch) row[ch] = Scaled(ReadS32(r + 4 + 4 * ch), 10000.0f);
}

void Pressure69(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  // The first value is a 16-bit signed quantity that the logger widens
  // without sign extension.
  std::int64_t first = ReadU32(r + 4);
  // Example: 65526 (0xFFF6) becomes -10 and is shown as -1.0. The 64-bit variable lets the
  // unsigned reading be compared and then turn negative.
  if (first >= 32768 && first <= 2147483647) first -= 65536;
  row[0] = static_cast<float>(first) / 10.0f;
  row[1] = Tenths(ReadS16(r + 8));
  row[2] = Tenths(ReadS16(r + 10));
  row[3] = Tenths(ReadU16(r + 12));
}

void Position96(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS32(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
  // The raw number holds degrees and minutes with five decimals: 1143050000 stands for 11430.5,
  // that is 114 degrees and 30.5 minutes.
  row[2] = static_cast<float>(DegreesFromDegreesMinutes(static_cast<double>(ReadS32(r + 12)) / 100000.0));
  row[3] = static_cast<float>(DegreesFromDegreesMinutes(static_cast<double>(ReadS32(r + 16)) / 100000.0));
}

void LongTwoShort(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS32(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
  row[2] = Tenths(ReadS16(r + 10));
}

void HumidityLast(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  // The 32-bit value comes first in the record but belongs to the third channel, so the two 16-bit
  // values move to channels 0 and 1.
  row[2] = Tenths(ReadS32(r + 4));
  row[0] = Tenths(ReadS16(r + 8));
  row[1] = Tenths(ReadS16(r + 10));
}

void LongShort(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS32(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
}

LogRecordLayout ByChannelLayout(const LoggerState& s) {
  // The kinds are tested in order, so humidity on the first channel wins over humidity on the
  // third. Three channels that match none of the tests go on to the choice by type.
  if (s.ChannelCount == 3) {
    const auto& k = s.ChannelKinds;
    if (k[0] == HumidityKind) return {12, false, LongTwoShort, nullptr};
    if (k[2] == HumidityKind) return {12, false, HumidityLast, nullptr};
    if (k[0] == 0 && k[1] == 0 && k[2] == 0) return {12, false, LongTwoShort, nullptr};
  }
  switch (s.DeviceTypeCode) {
    case 144:
    case 145:
    case 146:
    case 147:
      // Unlike the default reader, this one never computes a dew point for the third channel.
      return {12, false, LongShort, nullptr};
    default:
      return {12, false, LongShortDewPoint, nullptr};
  }
}

}  // namespace

// Splits dddmm.mmmm into degrees, whole minutes and the minute fraction cut to four decimals.
// 11430.5 gives 114 + 30/60 + 5000/600000, about 114.50833. Truncation and remainder both keep the
// sign, so a negative value yields three negative parts and the mirrored result.
double DegreesFromDegreesMinutes(double value) {
  const auto whole = static_cast<std::int64_t>(std::trunc(value));
  const auto tenThousandths = static_cast<std::int64_t>(std::trunc(value * 10000.0));
  return static_cast<double>(whole / 100) + static_cast<double>(whole % 100) / 60.0 +
         static_cast<double>(tenThousandths % 10000) / 600000.0;
}

LogRecordLayout LarchStreamLayout(const LoggerState& s) {
  switch (s.DeviceTypeCode) {
    case 102:
      return {8, false, UnsignedPair, nullptr};
    case 78:
      // The same reader as the default layout, but with records of 20 bytes instead of 12.
      return {20, false, LongShortDewPoint, nullptr};
    case 77:
      return {20, false, WholeTenThousandths, nullptr};
    case 97:
      return {32, false, EightUnsigned, nullptr};
    case 70:
      return {14, false, GasMeter70, nullptr};
    case 71:
      return {14, false, GasMeter71, nullptr};
    case 72:
      return {14, false, GasMeter72, nullptr};
    case 129:
      return {20, false, Mixed129, nullptr};
    case 57:
      return {20, false, FourTenThousandths, nullptr};
    case 69:
      // Types 69 and 96 have their own layout only with four channels; with another count they
      // leave the switch and are laid out by channel.
      if (s.ChannelCount == 4) return {14, false, Pressure69, nullptr};
      break;
    case 96:
      if (s.ChannelCount == 4) return {20, false, Position96, nullptr};
      break;
    default:
      break;
  }
  return ByChannelLayout(s);
}

namespace {

// The layout is chosen when decoding starts, so type, channel count and channel kinds must already
// be in the state.
DecodeOutcome DecodeLarch(LoggerState& s) { return DecodePacketStream(s, LarchStreamLayout(s)); }

const StreamEnding LarchEnding{UpTo21Bytes, false, DecodeLarch, "\r\nSuccess.", NoLogsText, true};
const DownloadPlan LarchPlan{{TransferStyle::LogQuery, "\r\nDownloading..."}, nullptr, nullptr, &LarchEnding};

}  // namespace

// One plan serves every Larch type; the differences lie in the layout picked while decoding.
const DownloadPlan* LarchDownloadPlan(std::uint16_t) { return &LarchPlan; }
const StreamEnding& LarchStreamEnding() { return LarchEnding; }

}  // namespace tarvin
