/*
 * Describes how downloaded gas records are cut up and which transfer each device type uses. A plan
 * names the transfer style and points to GasPacketLayout, which picks the record size and value
 * decoder from the type in the state. The decoders start at byte 4 of a record and fill one row
 * entry per value.
 */
#include "core/families/gas/GasRecords.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/families/larch/LarchRecords.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

// A raw 125000 becomes 12.5; the four values end exactly at byte 19.
void FourTenThousandths(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  for (int ch = 0; ch < 4; ++ch) row[ch] = Scaled(ReadS32(r + 4 + 4 * ch), 10000.0f);
}

// The records are 20 bytes long here as well, so bytes 16 to 19 go unread.
void ThreeTenThousandths(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  for (int ch = 0; ch < 3; ++ch) row[ch] = Scaled(ReadS32(r + 4 + 4 * ch), 10000.0f);
}

void TwoTenths(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS16(r + 4));
  row[1] = Tenths(ReadS16(r + 6));
}

void ThreeFloats(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  for (int ch = 0; ch < 3; ++ch) row[ch] = ReadF32(r + 4 + 4 * ch);
}

// These values end at byte 9 of an 18-byte record, and the remainder is not decoded.
void TwoTenthsAndHundredths(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS16(r + 4));
  row[1] = Tenths(ReadS16(r + 6));
  row[2] = Scaled(ReadS16(r + 8), 100.0f);
}

}  // namespace

LogRecordLayout GasPacketLayout(const LoggerState& state) {
  switch (state.DeviceTypeCode) {
    case 57:
    case 98:
    case 101:
    case 129:
      return {20, true, FourTenThousandths, nullptr};
    case 64:
    case 65:
    case 66:
    case 128:
      return {20, true, ThreeTenThousandths, nullptr};
    case 102:
    case 103:
      return {8, true, TwoTenths, nullptr};
    case 104:
      return {20, true, ThreeFloats, nullptr};
    case 114:
    case 115:
    case 116:
      return {18, true, TwoTenthsAndHundredths, nullptr};
    default:
      return {4, true, nullptr, nullptr};  // types without a known layout: times only
  }
}

namespace {

const DownloadPlan GasPlan{{TransferStyle::Packets, BeginDownloadText}, GasPacketLayout, nullptr, nullptr};
const DownloadPlan GasLarchTablePlan{
    {TransferStyle::Packets, BeginDownloadText}, GasPacketLayout, nullptr, &LarchStreamEnding()};
const DownloadPlan GasMeterPlan{
    {TransferStyle::LogQuery, BeginDownloadText}, GasPacketLayout, nullptr, &LarchStreamEnding()};

}  // namespace

const DownloadPlan* GasDownloadPlan(std::uint16_t deviceType) {
  // Types 70 to 72 must match GasUsesLogQuery, which gives the handler the same choice.
  switch (deviceType) {
    case 70:
    case 71:
    case 72: return &GasMeterPlan;
    case 57:
    case 129: return &GasLarchTablePlan;
    default: return &GasPlan;
  }
}

}  // namespace tarvin
