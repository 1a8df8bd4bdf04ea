/*
 * Describes how downloaded Willow records become rows of readings. A layout pairs a record size
 * with a decoder, chosen by DeviceTypeCode, and the download plans hand these layout functions to
 * the transfer. Each decoder gets a pointer to the start of a record, skips its first four bytes
 * and scales the raw integers after them. Packets may use 20-byte or 14-byte records, while manual
 * logs build on the 14-byte ones alone.
 */
#include "core/families/willow/WillowRecords.h"

#include "core/base/LittleEndian.h"
#include "core/base/Scaling.h"
#include "core/operations/DewPoint.h"
#include "core/operations/DownloadPlan.h"
#include "core/state/LoggerState.h"

namespace tarvin {
namespace {

void TwoChannels(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  // The first reading has a four-byte slot of which two bytes are read, so the second starts at 8,
  // not 6. A raw 215 becomes 21.5.
  row[0] = Tenths(ReadS16(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
}

void FourShortChannels(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS16(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
  row[2] = Tenths(ReadS16(r + 10));
  row[3] = Tenths(ReadS16(r + 12));
}

void FourHundredths(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  // Four 32-bit values from byte 4 fill the 20-byte record exactly; a raw 2150 becomes 21.5.
  for (int ch = 0; ch < 4; ++ch) row[ch] = Scaled(ReadS32(r + 4 + 4 * ch), 100.0f);
}

void FourTenThousandths(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  for (int ch = 0; ch < 4; ++ch) row[ch] = Scaled(ReadS32(r + 4 + 4 * ch), 10000.0f);
}

void EightShortChannels(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  // Eight 16-bit values take the same 16 bytes that four 32-bit ones do, so the record size alone
  // does not tell the layouts apart.
  for (int ch = 0; ch < 8; ++ch) row[ch] = Tenths(ReadS16(r + 4 + 2 * ch));
}

void SwappedPair(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS16(r + 6));
  row[1] = Tenths(ReadS16(r + 4));
}

void LongThenThreeShort(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS32(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
  row[2] = Tenths(ReadS16(r + 10));
  row[3] = Tenths(ReadS16(r + 12));
}

void TwoPairsWithDewPoints(const std::uint8_t* r, const LoggerState&, ReadingRow& row) {
  row[0] = Tenths(ReadS32(r + 4));
  row[1] = Tenths(ReadS16(r + 8));
  // Computed from the scaled values already in the row, so both must be set first. The dew point
  // takes column 2 and moves the second pair to columns 3 and 4.
  row[2] = DewPoint(row[0], row[1]);
  row[3] = Tenths(ReadS16(r + 10));
  row[4] = Tenths(ReadS16(r + 12));
  row[5] = DewPoint(row[3], row[4]);
}

// The 14-byte layouts, shared by packets and manual logs.
LogRecordLayout ShortLayout(const LoggerState& state) {
  switch (state.DeviceTypeCode) {
    case 2:
      return {14, false, TwoChannels, nullptr};
    case 4:
      return {14, false, FourShortChannels, nullptr};
    default:
      // ShowDewPoint changes only how the bytes are presented; both decoders read the same fields.
      // Types 2 and 4 do not consult it.
      return {14, false, state.ShowDewPoint ? TwoPairsWithDewPoints : LongThenThreeShort, nullptr};
  }
}

}  // namespace

LogRecordLayout WillowPacketLayout(const LoggerState& state) {
  switch (state.DeviceTypeCode) {
    case 40:
    case 41:
      return {20, false, FourHundredths, nullptr};
    case 51:
    case 53:
    case 54:
    case 57:
      return {20, false, FourTenThousandths, nullptr};
    case 50:
    case 80:
    case 81:
      return {20, false, EightShortChannels, nullptr};
    case 112:
      return {20, false, SwappedPair, nullptr};
    default:
      return ShortLayout(state);
  }
}

LogRecordLayout WillowManualLayout(const LoggerState& state) {
  // Starts from ShortLayout, not WillowPacketLayout, so even a type with 20-byte packets gets the
  // short form here.
  LogRecordLayout layout = ShortLayout(state);
  // The decoders read no further than byte 13, so only the step to the next record changes.
  layout.recordBytes = 15;
  layout.clampTime = true;
  return layout;
}

namespace {

// The one plan here with a manual-log layout; the other two leave it null.
const DownloadPlan WillowPlan{
    {TransferStyle::Packets, PleaseWaitText, true}, WillowPacketLayout, WillowManualLayout, nullptr};
const DownloadPlan WillowBPlan{{TransferStyle::Packets, PleaseWaitText, true}, WillowPacketLayout, nullptr, nullptr};
const DownloadPlan WillowDPlan{{TransferStyle::Packets, BeginDownloadText}, WillowPacketLayout, nullptr, nullptr};

}  // namespace

// The device type is not needed here, because the layout functions look it up in LoggerState.
// Callers receive a pointer to a shared constant and must not free it.
const DownloadPlan* WillowDownloadPlan(std::uint16_t) { return &WillowPlan; }
const DownloadPlan* WillowBDownloadPlan(std::uint16_t) { return &WillowBPlan; }
const DownloadPlan* WillowDDownloadPlan(std::uint16_t) { return &WillowDPlan; }

}  // namespace tarvin
